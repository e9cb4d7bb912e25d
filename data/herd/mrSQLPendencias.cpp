// Pending finance items and note detail: the records of herd, stock and feed-mill movements
// not linked to a note yet (work table Pendencias), one movement of the legacy farm-stock
// tables, and the item lines of purchase and sale notes (work table DetalhamentoNota).
#include "data/herd/mrCustomSQL.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"

#include <QRegularExpression>

namespace {

// Sizes of the text columns of Pendencias: a translation never ends the fill with a
// truncation error, it is cut to the column.
constexpr int kTamanhoPendencia = 200;
// Width in characters of TipoPendencia. InserePendencias cuts each kind label to it, so a longer
// label loses its tail while the INSERT still goes through.
constexpr int kTamanhoTipoPendencia = 30;

// A caller's ORDER BY list over the work table's columns: column names with ASC/DESC only.
QString OrdemVerificada(const QString& ordem) {
    // The names a caller may sort by. TipoPendencia2 is not a column of the work table but an
    // alias computed by the final SELECT of PreenchePendencias, so a rename there has to be
    // repeated here.
    static const QStringList colunas{QStringLiteral("cdEmUso"),       QStringLiteral("Opcao"),
                                     QStringLiteral("Codigo"),        QStringLiteral("Data"),
                                     QStringLiteral("Identificacao"), QStringLiteral("Pendencia"),
                                     QStringLiteral("TipoPendencia"), QStringLiteral("ForaPendencia"),
                                     QStringLiteral("TipoPendencia2")};
    // The text goes into the SQL as it stands, so each comma-separated part must be one known
    // column with an optional direction. "data desc, Codigo" passes, because case is ignored.
    // "Data,,Codigo" fails on its empty part, and "Data DESC X" fails because three words are too
    // many.
    const QString texto = ordem.trimmed();
    // An empty order is not an error: it means newest first, with the code as tie-break.
    if (texto.isEmpty()) return QStringLiteral("Data DESC, Codigo DESC");
    for (const QString& parte : texto.split(QLatin1Char(','))) {
        // Splitting on runs of whitespace and skipping empty pieces lets "Data   DESC" count as
        // two words. An empty part gives an empty list, and the size tests keep p[0] and p[1] from
        // being read beyond its end.
        const QStringList p = parte.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const bool direcaoOk = p.size() == 1 || (p.size() == 2 && (p[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ||
                                                                   p[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0));
        bool coluna = false;
        if (!p.isEmpty())
            for (const QString& c : colunas) coluna = coluna || p[0].compare(c, Qt::CaseInsensitive) == 0;
        // Throws on the first bad part instead of dropping it, and reports the whole list as the
        // caller gave it.
        if (!coluna || !direcaoOk) throw EvdErro(QStringLiteral("Ordenação inválida: ") + ordem);
    }
    // Returns the caller's own text, trimmed but not rebuilt, so its letter case and inner spacing
    // reach the ORDER BY unchanged.
    return texto;
}

}  // namespace

// The state one fill passes to each kind's INSERT.
struct TmrCustomSQL::TEstadoPendencias {
    // Borrowed from the caller of PreenchePendencias, never owned. Every INSERT runs on it, so it
    // must hold no result that is still needed.
    TvdQuery* query = nullptr;
    QString cabecalho;
    // Fill number written into each row of one fill, starting at 1.
    int cdEmUso = 0;
    QString vincular, registrarPagamento;  // quoted
    // Limits of the movement date, both inclusive and each optional on its own.
    QDate de, ate;
    // When true, records whose cdNota is -1 are listed as well, and so are notes that have a
    // financial movement with a negative code.
    bool incluiForaPendencia = false;
};

// Translates, cuts, then quotes, in that order. Cutting after the quoting could remove the closing
// quote and break the INSERT, and the limit would count the quotes as text.
QString TmrCustomSQL::TextoPendencia(const QString& texto, int tamanho) const {
    return getFormatedString(TraduzSemAtalho(texto).left(tamanho));
}

// Builds and runs the INSERT ... SELECT of one kind. The values are matched to the columns of
// e.cabecalho by position: cabeca supplies the first four, then each case must add Identificacao,
// Pendencia, TipoPendencia and ForaPendencia in that order. Swapping two of them would put text in
// the wrong column, often without an error. A kind outside 2 to 14 inserts nothing.
void TmrCustomSQL::InserePendencias(const TEstadoPendencias& e, int tipo) {
    const QString fim = QStringLiteral(")");
    const QString termoMatriz = TraduzSemAtalho(QStringLiteral("Matriz"));
    // The configured term replaces "Reprodutor" when there is one, and either word then goes
    // through the translation.
    const QString termoReprodutor =
        TraduzSemAtalho(ContextoGranja.TermoReprodutor().isEmpty() ? QStringLiteral("Reprodutor") : ContextoGranja.TermoReprodutor());
    const QString cc = GetSQLConcat();
    // Cuts before quoting, for the same reason as TextoPendencia.
    const auto tipoTexto = [&](const QString& t) {
        return getFormatedString(t.left(kTamanhoTipoPendencia));
    };
    // Keeps the rows that have no note. The brackets matter: with the flag on, the test becomes
    // "cdNota IS NULL OR cdNota = -1", and a bare OR would bypass the company and date conditions
    // joined by AND. The alias is passed with its dot, as in "V.", or empty where the SELECT reads
    // a single table.
    const auto naoVinculado = [&](const QString& alias) {
        QString s = QStringLiteral("AND (") + alias + QStringLiteral("cdNota IS NULL");
        if (e.incluiForaPendencia) s += QStringLiteral(" OR ") + alias + QStringLiteral("cdNota = -1");
        return s + fim;
    };
    // Each bound is added as its own AND, so this may only be called once the list already has its
    // WHERE. With only de given, the period has no end.
    const auto periodo = [&](QStringList& l, const QString& coluna) {
        if (DataInformada(e.de)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" >= ") + getFormatedDate(e.de);
        if (DataInformada(e.ate)) l << QStringLiteral("AND ") + coluna + QStringLiteral(" <= ") + getFormatedDate(e.ate);
    };
    // Starts the statement with the INSERT header and the first four values. It ends in a comma,
    // so the next piece added must be the Identificacao expression.
    const auto cabeca = [&](int opcao, const QString& codigo, const QString& data) {
        return QStringList{e.cabecalho, QStringLiteral("SELECT ") + QString::number(e.cdEmUso) + QStringLiteral(", ") +
                                            QString::number(opcao) + QStringLiteral(" AS Opcao, ") + codigo +
                                            QStringLiteral(" AS Codigo, ") + data + QStringLiteral(" AS Data,")};
    };
    // Gives 'S' for cdNota = -1 and 'N' otherwise. A NULL cdNota also gives 'N', because comparing
    // NULL with -1 is not true. So with incluiForaPendencia off, where naoVinculado lets only NULL
    // through, this column is 'N' in each row.
    const auto fora = [](const QString& alias) {
        return QStringLiteral("IIF(") + alias + QStringLiteral("cdNota = -1, 'S', 'N') AS ForaPendencia");
    };
    const auto executa = [&](const QStringList& l) { ExecutaTexto(*e.query, l); };
    // Shared by kinds 5 to 14. QString::arg replaces both %1 markers with the same alias, so "M."
    // gives "(M.cdEntidade IS NULL OR M.cdEntidade > 0 )". Movements whose entity code is 0 or
    // negative are left out, those without an entity stay.
    const QString entidadeLancamento = QStringLiteral(" AND (%1cdEntidade IS NULL OR %1cdEntidade > 0 )");

    switch (tipo) {
    // The one kind that runs two INSERTs, and the one whose Opcao column can differ from the kind
    // asked for: sow rows are written with 1 and boar rows with 2. The other kinds write their own
    // number.
    case 2: {
        // Sows, then boars bought.
        struct Animal {
            const char* tabela;
            const char* chave;
            QString termo;
            QString tipo;
            const char* extra;
            int opcao;
        };
        // Table and key names are fixed literals, so they can be joined into the SQL unquoted,
        // while the terms are translated text and are quoted later. The extra condition keeps
        // semen records out of the boars, and the null one for sows means no condition is added.
        const Animal animais[] = {
            {"emrMatriz", "cdMatriz", termoMatriz, TraduzSemAtalho(QStringLiteral("Compra de Matriz")), nullptr, 1},
            {"emrReprodutor", "cdReprodutor", termoReprodutor,
             TraduzSemAtalho(QStringLiteral("Compra de ")) + termoReprodutor, "AND flEhSemen = 'N'", 2}};
        for (const Animal& a : animais) {
            // Both tables share the column names dtEntrada, ID1, cdNota and cdEntidade, which is
            // what lets one statement serve the two. Only the key column, the table and the labels
            // change.
            QStringList l = cabeca(a.opcao, QString::fromLatin1(a.chave), QStringLiteral("dtEntrada"));
            l << ComoTexto(getFormatedString(a.termo + QLatin1Char(' ')), 100) + cc + QStringLiteral(" ID1 AS Identificacao,")
              << e.vincular + QStringLiteral(" AS Pendencia,") << tipoTexto(a.tipo) + QStringLiteral(" AS TipoPendencia,")
              << fora({}) << QStringLiteral("FROM ") + QString::fromLatin1(a.tabela)
              << QStringLiteral("WHERE ") + FiltroEmpresa() << naoVinculado({})
              << QStringLiteral("AND ((cdEntidade IS NOT NULL and cdEntidade <> 0) or cdEntidade IS NULL)");
            // Must come after the WHERE, since the text begins with AND.
            if (a.extra) l << QString::fromLatin1(a.extra);
            periodo(l, QStringLiteral("dtEntrada"));
            executa(l);
        }
        break;
    }
    // Notes themselves, not movements: what is pending here is the payment, so the text is
    // registrarPagamento and the test is flTipoPagamento = 'X' instead of a missing cdNota.
    // ForaPendencia comes from the note's lowest financial movement code. Below 0 gives 'S', while
    // a note with no movement yields NULL and so 'N'.
    case 3: {
        QStringList l = cabeca(3, QStringLiteral("N.cdNota"), QStringLiteral("N.dtNota"));
        l << ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Número da Nota: "))), 100) + cc +
                 QStringLiteral(" N.nuNota AS Identificacao,")
          << e.registrarPagamento + QStringLiteral(" AS Pendencia,")
          << tipoTexto(TraduzSemAtalho(QStringLiteral("Nota Fiscal"))) + QStringLiteral(" AS TipoPendencia,")
          << QStringLiteral("IIF((SELECT MIN(MF.cdMovFinanceira) FROM evdMovFinanceira AS MF")
          << QStringLiteral("     WHERE MF.cdNota = N.cdNota) < 0, 'S', 'N') AS ForaPendencia")
          << QStringLiteral("FROM evdNota AS N") << QStringLiteral("WHERE N.") + FiltroEmpresa()
          << QStringLiteral("AND ((N.flTipoPagamento = 'X')");
        // Drops notes that have a financial movement with a negative code. The inner IIF turns a
        // NULL cdNota into -1 because a single NULL in the list would make NOT IN untrue for every
        // note, and the kind would come back empty.
        if (!e.incluiForaPendencia)
            l << QStringLiteral("AND (N.cdNota NOT IN (SELECT IIF(cdNota IS NULL,-1,cdNota)")
              << QStringLiteral("               FROM evdMovFinanceira WHERE ") + FiltroEmpresa()
              << QStringLiteral("               AND cdMovFinanceira < 0))");
        // Closes the outer bracket opened before flTipoPagamento. It is added whether or not the
        // NOT IN part was, so the brackets balance both ways, and it must come before the date
        // limits.
        l << fim;
        periodo(l, QStringLiteral("N.dtNota"));
        executa(l);
        break;
    }
    // A sale is of a sow when cdMatriz is filled, otherwise of a boar, and both the identification
    // and the kind label use that same test, so they always agree. The two joins are LEFT because
    // a sale of one animal has no match in the other table, and an inner join would drop it.
    case 4: {
        QStringList l = cabeca(4, QStringLiteral("V.cdVenda"), QStringLiteral("V.dtVenda"));
        l << QStringLiteral("IIF(V.cdMatriz IS NOT NULL, ") + ComoTexto(getFormatedString(termoMatriz + QLatin1Char(' ')), 100) + cc +
                 QStringLiteral(" M.ID1, ") + ComoTexto(getFormatedString(termoReprodutor + QLatin1Char(' ')), 100) + cc +
                 QStringLiteral(" R.ID1) AS Identificacao,")
          << e.vincular + QStringLiteral(" AS Pendencia,")
          << QStringLiteral("IIF(V.cdMatriz IS NOT NULL, ") + tipoTexto(TraduzSemAtalho(QStringLiteral("Venda de Matriz"))) +
                 QStringLiteral(", ") + tipoTexto(TraduzSemAtalho(QStringLiteral("Venda de ")) + termoReprodutor) +
                 QStringLiteral(") AS TipoPendencia,")
          << fora(QStringLiteral("V.")) << QStringLiteral("FROM (emrVenda AS V LEFT JOIN emrMatriz AS M ON V.cdMatriz = M.cdMatriz)")
          << QStringLiteral("LEFT JOIN emrReprodutor AS R ON V.cdReprodutor = R.cdReprodutor")
          << QStringLiteral("WHERE V.") + FiltroEmpresa() << naoVinculado(QStringLiteral("V."));
        periodo(l, QStringLiteral("V.dtVenda"));
        executa(l);
        break;
    }
    // Purchases and sales of piglets share one statement. The kind number chooses the label and
    // the flTipo test, and sales are narrowed further by flTipoVenda.
    case 5:
    case 6: {
        QStringList l = cabeca(tipo, QStringLiteral("M.cdMovAnimais"), QStringLiteral("M.dtMovimentacao"));
        l << ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Lote")) + QLatin1Char(' ')), 100) + cc +
                 QStringLiteral(" L.nmLote AS Identificacao,")
          << e.vincular + QStringLiteral(" AS Pendencia,")
          << tipoTexto(TraduzSemAtalho(tipo == 5 ? QStringLiteral("Compra de Leitão") : QStringLiteral("Venda de Leitão"))) +
                 QStringLiteral(" AS TipoPendencia,")
          << fora(QStringLiteral("M.")) << QStringLiteral("FROM emrMovAnimais AS M LEFT JOIN emrLote AS L ON M.cdLote = L.cdLote")
          << QStringLiteral("WHERE M.") + FiltroEmpresa() << naoVinculado(QStringLiteral("M."));
        if (tipo == 5) l << QStringLiteral("AND M.flTipo = 'C'");
        else l << QStringLiteral("AND M.flTipo IN ('V')") << QStringLiteral("AND M.flTipoVenda IN ('N','L','O')");
        l << entidadeLancamento.arg(QStringLiteral("M."));
        periodo(l, QStringLiteral("M.dtMovimentacao"));
        executa(l);
        break;
    }
    // Same pattern as the piglet movements: 7 selects flTipoLancamento 'C' and 8 selects 'V'. The
    // LEFT JOIN keeps a movement listed even when its ingredient has no row.
    case 7:
    case 8: {
        // The feed mill's ingredient purchases and sales.
        QStringList l = cabeca(tipo, QStringLiteral("M.cdLancamentoIngrediente"), QStringLiteral("M.dtLancamento"));
        l << ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Ingrediente")) + QLatin1Char(' ')), 100) + cc +
                 QStringLiteral(" P.nmIngrediente AS Identificacao,")
          << e.vincular + QStringLiteral(" AS Pendencia,")
          << tipoTexto(TraduzSemAtalho(tipo == 7 ? QStringLiteral("Compra de Ingrediente") : QStringLiteral("Venda de Ingrediente"))) +
                 QStringLiteral(" AS TipoPendencia,")
          << fora(QStringLiteral("M."))
          << QStringLiteral("FROM efabLancamentoIngrediente AS M LEFT JOIN efabIngrediente AS P ON M.cdIngrediente = P.cdIngrediente")
          << QStringLiteral("WHERE M.") + FiltroEmpresa() << naoVinculado(QStringLiteral("M."))
          << (tipo == 7 ? QStringLiteral("AND M.flTipoLancamento IN ('C')") : QStringLiteral("AND M.flTipoLancamento IN ('V')"))
          << entidadeLancamento.arg(QStringLiteral("M."));
        periodo(l, QStringLiteral("M.dtLancamento"));
        executa(l);
        break;
    }
    // Both tables are checked, because the INSERT joins them and would fail if either were absent.
    // In that case the kind adds no rows and the fill goes on with the next one.
    case 9:
    case 10: {
        // The legacy farm-stock feed movements, only where the database still holds them.
        if (!ExisteTabela(*e.query, QStringLiteral("efarMovRacao")) || !ExisteTabela(*e.query, QStringLiteral("emrRacao"))) break;
        QStringList l = cabeca(tipo, QStringLiteral("M.cdMovRacao"), QStringLiteral("M.dtMovRacao"));
        l << ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Ração")) + QLatin1Char(' ')), 100) + cc +
                 QStringLiteral(" R.nmRacao AS Identificacao,")
          << e.vincular + QStringLiteral(" AS Pendencia,")
          << tipoTexto(TraduzSemAtalho(tipo == 9 ? QStringLiteral("Compra de Ração") : QStringLiteral("Venda de Ração"))) +
                 QStringLiteral(" AS TipoPendencia,")
          << fora(QStringLiteral("M.")) << QStringLiteral("FROM efarMovRacao AS M LEFT JOIN emrRacao AS R ON M.cdRacao = R.cdRacao")
          << QStringLiteral("WHERE M.") + FiltroEmpresa() << naoVinculado(QStringLiteral("M."))
          << (tipo == 9 ? QStringLiteral("AND M.flMovRacao IN ('C')") : QStringLiteral("AND M.flMovRacao IN ('V')"))
          << entidadeLancamento.arg(QStringLiteral("M."));
        periodo(l, QStringLiteral("M.dtMovRacao"));
        executa(l);
        break;
    }
    // The label depends on V.flTipo: 'V' gives the vaccine word, anything else, including a
    // missing vaccine row, gives the medicine word. Both the label and the name are trimmed and a
    // single blank is put between them, so stray spaces on either side do not widen the gap.
    case 11:
    case 12: {
        QStringList l = cabeca(tipo, QStringLiteral("L.cdLancamentoVacina"), QStringLiteral("L.dtLancamento"));
        l << QStringLiteral("trim(IIF(V.flTipo='V',") + getFormatedString(TraduzSemAtalho(QStringLiteral("Vacina")) + QLatin1Char(' ')) +
                 QStringLiteral(",") + getFormatedString(TraduzSemAtalho(QStringLiteral("Medicamento")) + QLatin1Char(' ')) +
                 QStringLiteral(")) ") + cc + QStringLiteral(" ' ' ") + cc + QStringLiteral(" trim(V.nmVacina) AS Identificacao,")
          << e.vincular + QStringLiteral(" AS Pendencia,")
          << tipoTexto(TraduzSemAtalho(tipo == 11 ? QStringLiteral("Compra de Vacina/Medicamento")
                                                  : QStringLiteral("Venda de Vacina/Medicamento"))) +
                 QStringLiteral(" AS TipoPendencia,")
          << fora(QStringLiteral("L.")) << QStringLiteral("FROM emrLancamentoVacina AS L LEFT JOIN emrVacina AS V ON L.cdVacina = V.cdVacina")
          << QStringLiteral("WHERE L.") + FiltroEmpresa() << naoVinculado(QStringLiteral("L."))
          << (tipo == 11 ? QStringLiteral("AND L.flTipoLancamento IN ('C')") : QStringLiteral("AND L.flTipoLancamento IN ('V')"))
          << entidadeLancamento.arg(QStringLiteral("L."));
        periodo(l, QStringLiteral("L.dtLancamento"));
        executa(l);
        break;
    }
    // Material movements follow the ingredient pattern, with 13 for flTipoLancamento 'C' and 14
    // for 'V'.
    case 13:
    case 14: {
        QStringList l = cabeca(tipo, QStringLiteral("L.cdLancamentoMaterial"), QStringLiteral("L.dtLancamento"));
        l << ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Material")) + QLatin1Char(' ')), 100) + cc +
                 QStringLiteral(" V.nmMaterial AS Identificacao,")
          << e.vincular + QStringLiteral(" AS Pendencia,")
          << tipoTexto(TraduzSemAtalho(tipo == 13 ? QStringLiteral("Compra de Material") : QStringLiteral("Venda de Material"))) +
                 QStringLiteral(" AS TipoPendencia,")
          << fora(QStringLiteral("L."))
          << QStringLiteral("FROM emrLancamentoMaterial AS L LEFT JOIN emrMaterial AS V ON L.cdMaterial = V.cdMaterial")
          << QStringLiteral("WHERE L.") + FiltroEmpresa() << naoVinculado(QStringLiteral("L."))
          << (tipo == 13 ? QStringLiteral("AND L.flTipoLancamento IN ('C')") : QStringLiteral("AND L.flTipoLancamento IN ('V')"))
          << entidadeLancamento.arg(QStringLiteral("L."));
        periodo(l, QStringLiteral("L.dtLancamento"));
        executa(l);
        break;
    }
    // An unknown kind is ignored without an error, so a new kind needs a case here as well as a
    // place in the range tests of PreenchePendencias.
    default:
        break;
    }
}

// Refills the work table and leaves query open on its rows, returning the number of this fill. The
// same query object is used for the maximum, the DELETE, each INSERT and the final SELECT, so any
// result it held before the call is lost.
int TmrCustomSQL::PreenchePendencias(TvdQuery& query, int opcao, const QDate& de, const QDate& ate, bool incluiForaPendencia,
                                     const QString& ordem) {
    // Checked first, so a bad order throws before the previous rows are deleted.
    const QString ordemSQL = OrdemVerificada(ordem);
    const QString tabela = RetornaTabelaTemp(QStringLiteral("Pendencias"));
    TEstadoPendencias e;
    e.query = &query;
    e.vincular = TextoPendencia(QStringLiteral("Vincular a uma nota"), kTamanhoPendencia);
    e.registrarPagamento = TextoPendencia(QStringLiteral("Registrar a forma de pagamento"), kTamanhoPendencia);
    // The highest fill number itself, not a key generator: the work table has none.
    AbreTexto(query, {SQLMax(tabela, QStringLiteral("cdEmUso"))});
    // An empty table gives no row or a NULL maximum, and the fill number is then 1. With a highest
    // number of 7 it becomes 8. The maximum has to be read before the DELETE below, or it would be
    // 1 each time.
    e.cdEmUso = (query.IsEmpty() || query.Fields(0).IsNull() ? 0 : static_cast<int>(query.Fields(0).AsInteger())) + 1;
    query.Close();
    // The column list that InserePendencias fills by position. Adding a column here means adding a
    // value in every case there.
    e.cabecalho = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmUso, Opcao, Codigo, Data,") +
                  QStringLiteral("Identificacao, Pendencia, TipoPendencia, ForaPendencia)");
    e.de = de;
    e.ate = ate;
    e.incluiForaPendencia = incluiForaPendencia;
    // Removes the rows of all earlier fills, whatever their number. The final SELECT relies on
    // this, as it does not filter by cdEmUso.
    ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + tabela});
    // As an argument, 1 is not a kind but a request for several kinds in one fill, unlike the 1
    // stored in the Opcao column, which marks a sow purchase. A value outside 1 to 14 inserts
    // nothing, and the SELECT then opens with no rows.
    if (opcao == 1)
        for (int tipo = 2; tipo <= 11; ++tipo) InserePendencias(e, tipo);
    else if (opcao >= 2 && opcao <= 14)
        InserePendencias(e, opcao);
    // TipoPendencia2 is the kind with a translated "Tipo: " in front, built here and not stored.
    // The order text was verified above, which is why it can be joined in as plain SQL.
    AbreTexto(query, {QStringLiteral("SELECT X.*, ") + QStringLiteral("(") +
                          ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Tipo")) + QStringLiteral(": ")), 40) + GetSQLConcat() +
                          QStringLiteral(" TipoPendencia) AS TipoPendencia2"),
                      QStringLiteral("FROM ") + tabela + QStringLiteral(" as X"), QStringLiteral(" ORDER BY ") + ordemSQL});
    return e.cdEmUso;
}

// Quantities are shown without their sign: a movement of -20 at a unit value of 3.50 gives Qtde 20
// and ValorTotal 70. The LEFT JOINs keep the movement when its entity or product is missing, with
// a NULL name.
void TmrCustomSQL::RetornaMovimentoProduto(TvdQuery& query, const QString& cdMovProduto) {
    AbreTexto(query, {QStringLiteral("SELECT"), QStringLiteral("M.*, ABS(M.qtMovProduto) AS Qtde,"),
                      QStringLiteral("(ABS(M.qtMovProduto) * M.vlUnitario) AS ValorTotal,"), QStringLiteral("E.nmEntidade, P.nmProduto"),
                      QStringLiteral("FROM ((efarMovProduto M"),
                      QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade)"),
                      QStringLiteral("LEFT JOIN efarProduto P ON M.cdProduto = P.cdProduto)"),
                      QStringLiteral("WHERE M.cdMovProduto =") + CodigoSQL(cdMovProduto)});
}

// Opens one feed movement with its feed, entity and total. The type is expected as a ready SQL
// literal with its quotes, 'C' or 'V', or empty for no type condition.
void TmrCustomSQL::RetornaMovimentoRacaoFarmacia(TvdQuery& query, const QString& cdMovRacao, const QString& tipoMovimento) {
    const QString tipo = tipoMovimento.trimmed();
    // Only these two literals or an empty text get through, so tipo can be joined into the SQL
    // further down as it is. A bare C without the quotes is refused.
    if (tipo != QLatin1String("'C'") && tipo != QLatin1String("'V'") && !tipo.isEmpty())
        throw EvdErro(QStringLiteral("Tipo de movimento inválido: ") + tipoMovimento);
    const bool venda = tipo == QLatin1String("'V'");
    QStringList l{QStringLiteral("SELECT M.*, R.nmRacao, E.nmEntidade, ABS(M.qtMovRacao) AS Qtde,")};
    // The two destination columns exist only when the type is 'V'. A caller that passes 'C' or an
    // empty type must not read them, even if the movement turns out to be a sale.
    if (venda) l << QStringLiteral("L2.cdLote AS cdLoteDestino, L2.cdFase AS cdFaseDestino,");
    l << QStringLiteral("( ABS(M.qtMovRacao) * M.vlUnitario) AS ValorTotal")
      << QStringLiteral("FROM ((efarMovRacao M") << QStringLiteral("LEFT JOIN emrRacao R ON M.cdRacao = R.cdRacao)")
      << QStringLiteral("LEFT JOIN evdEntidade E ON M.cdEntidade = E.cdEntidade)");
    // Finds where a sale went: the purchase recorded in another company whose cdOrigem is this
    // movement, and through it the feed entry with its batch and phase. Because it is a LEFT JOIN,
    // a sale with no such purchase still returns a row with NULL destinations, and a purchase with
    // several entries returns one row per entry.
    if (venda)
        l << QStringLiteral("LEFT JOIN (SELECT M2.cdOrigem, LR.cdLote, LR.cdFase FROM efarMovRacao M2")
          << QStringLiteral("INNER JOIN emrLancamentoRacao LR ON LR.cdMovRacao = M2.cdMovRacao")
          << QStringLiteral("WHERE M2.flMovRacao = 'C' AND M2.cdEmpresa <>") + CodigoSQL(ContextoGranja.cdEmpresa)
          << QStringLiteral(") AS L2 ON M.cdMovRacao = L2.cdOrigem");
    l << QStringLiteral("WHERE M.cdMovRacao =") + CodigoSQL(cdMovRacao);
    if (!tipo.isEmpty()) l << QStringLiteral("AND M.flMovRacao = ") + tipo;
    AbreTexto(query, l);
}

// ---- note items -------------------------------------------------------------------------------

void TmrCustomSQL::RetornaItensNota(TvdQuery& query, const QString& tipoNota, const QString& cdNota, const QString& cdEntidade,
                                    const QString& filtro, const QString& ordem, const QDate& inicio, const QDate& fim) {
    const QString tabela = RetornaTabelaTemp(QStringLiteral("DetalhamentoNota"));
    // The filter is one number with two uses: pede compares it with the kind numbers, and the
    // material and account statements compare it with cdConta. A value such as 120 matches no
    // kind, so only those last two statements run.
    const QString f = filtro.trimmed();
    if (!f.isEmpty()) CodigoSQL(f);  // a kind number or an account code, nothing else
    // One condition list for every INSERT and for the final SELECT, so all see the same notes. It
    // starts with WHERE and names evdNota as N. Each statement must therefore use that alias, end
    // at its joins before w is added, and put any further condition after it with AND.
    QStringList w{QStringLiteral("WHERE N.") + FiltroEmpresa()};
    if (!cdNota.trimmed().isEmpty()) w << QStringLiteral(" AND N.cdNota =") + CodigoSQL(cdNota.trimmed());
    if (!cdEntidade.trimmed().isEmpty()) w << QStringLiteral(" AND N.cdEntidade =") + CodigoSQL(cdEntidade.trimmed());
    if (!tipoNota.trimmed().isEmpty()) w << QStringLiteral(" AND N.flTipoNota =") + getFormatedString(tipoNota.trimmed());
    if (DataInformada(inicio)) w << QStringLiteral(" AND N.dtNota >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) w << QStringLiteral(" AND N.dtNota <=") + getFormatedDate(fim);

    // Empties the work table for every call, so it holds the items of the latest call only.
    ExecutaTexto(query, {QStringLiteral("DELETE FROM ") + tabela});
    // Each SELECT below must give seven values in this order. Ordem is the kind number or an
    // account code and drives the sorting. Valor stays a number, while ValorUnitario and
    // Quantidade are already formatted text.
    const QString insere =
        QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdNota, Ordem, Tipo, Descricao, Valor, ValorUnitario, Quantidade)");
    // True when the filter is empty or equals one of the listed kinds. It chooses whole
    // statements, not rows: a filter of 6 runs the animal movement statement, which can also write
    // kinds 3 and 7.
    const auto pede = [&](std::initializer_list<const char*> tipos) {
        if (f.isEmpty()) return true;
        for (const char* t : tipos)
            if (f == QLatin1String(t)) return true;
        return false;
    };
    const QString cc = GetSQLConcat();
    const QString identificacao = ContextoGranja.ID1.nome.isEmpty() ? QStringLiteral("Brinco") : ContextoGranja.ID1.nome;
    // Lower case because the term is placed after "Compra de " or "Venda de ", in the middle of a
    // label.
    const QString reprodutor =
        (ContextoGranja.TermoReprodutor().isEmpty() ? QStringLiteral("Reprodutor") : ContextoGranja.TermoReprodutor()).toLower();
    const QString terminado =
        (ContextoGranja.TermoTerminado().isEmpty() ? QStringLiteral("Terminado") : ContextoGranja.TermoTerminado()).toLower();
    const QString moeda = QStringLiteral("#,0.00");
    const auto texto = [&](const QString& t, int n = 150) { return ComoTexto(TextoTraduzido(t), n); };

    // One line per sow on the note, for example Ordem 1 with the tag word and ID1 as description.
    // An animal is always a single unit, so the unit value repeats vlCompra and the quantity is
    // the fixed text '1'.
    if (pede({"1"}))
        ExecutaTexto(query, QStringList{insere, QStringLiteral("SELECT N.cdNota, 1, ") + texto(QStringLiteral("Compra de matriz")) + QLatin1Char(','),
                                        ComoTexto(getFormatedString(identificacao + QLatin1Char(' ')), 100) + cc + QStringLiteral(" M.ID1,"),
                                        QStringLiteral("M.vlCompra, ") + GetSQLFormatFloat(QStringLiteral("M.vlCompra"), moeda) +
                                            QStringLiteral(", '1'"),
                                        QStringLiteral("FROM evdNota N INNER JOIN emrMatriz M ON M.cdNota = N.cdNota")} +
                                w);
    if (pede({"2"}))
        ExecutaTexto(query, QStringList{insere,
                                        QStringLiteral("SELECT N.cdNota, 2, ") +
                                            ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Compra de ")) + reprodutor), 150) +
                                            QLatin1Char(','),
                                        ComoTexto(getFormatedString(identificacao + QLatin1Char(' ')), 100) + cc + QStringLiteral(" R.ID1,"),
                                        QStringLiteral("R.vlCompra, ") + GetSQLFormatFloat(QStringLiteral("R.vlCompra"), moeda) +
                                            QStringLiteral(", '1'"),
                                        QStringLiteral("FROM evdNota N INNER JOIN emrReprodutor R ON R.cdNota = N.cdNota")} +
                                w);
    // One statement writes both kinds, with V.flAnimal deciding number, label and ID1 together:
    // 'M' gives 4 and the sow's ID1, anything else gives 5 and the boar's. The animals are LEFT
    // joined since each sale matches only one of the two tables.
    if (pede({"4", "5"}))
        ExecutaTexto(query, QStringList{insere, QStringLiteral("SELECT N.cdNota, IIF(V.flAnimal='M',4,5),"),
                                        QStringLiteral("IIF(V.flAnimal='M',") + texto(QStringLiteral("Venda de matriz")) + QLatin1Char(',') +
                                            ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Venda de ")) + reprodutor), 150) +
                                            QStringLiteral("),"),
                                        ComoTexto(getFormatedString(TraduzSemAtalho(identificacao) + QLatin1Char(' ')), 100) + cc +
                                            QStringLiteral(" IIF(V.flAnimal='M',MA.ID1,RE.ID1),"),
                                        QStringLiteral("V.Valor, ") + GetSQLFormatFloat(QStringLiteral("V.Valor"), moeda) +
                                            QStringLiteral(", '1'"),
                                        QStringLiteral("FROM ((evdNota N INNER JOIN emrVenda V ON V.cdNota = N.cdNota)"),
                                        QStringLiteral("LEFT JOIN emrMatriz MA ON V.cdMatriz = MA.cdMatriz)"),
                                        QStringLiteral("LEFT JOIN emrReprodutor RE ON V.cdReprodutor = RE.cdReprodutor")} +
                                w);
    if (pede({"3", "6", "7"})) {
        // Head count used for both the unit value and the quantity: qtAnimais, or
        // qtAnimaisPosAbate when the first is 0 or NULL, as a NULL also fails the <> test.
        const QString q = QStringLiteral("IIF(M.qtAnimais <> 0, M.qtAnimais, M.qtAnimaisPosAbate)");
        // Type 'C' gives kind 3. Other types give 7 when cdFase is 6 and 6 otherwise, and the
        // label follows the same tests. The unit value divides by the head count, or by 1 when it
        // is 0 or NULL, which avoids a division by zero. With Valor 5000, qtAnimais 0 and
        // qtAnimaisPosAbate 40, the unit value is 125 and the quantity 40.
        ExecutaTexto(query, QStringList{insere, QStringLiteral("SELECT N.cdNota, IIF(M.flTipo='C',3,IIF(M.cdFase=6,7,6)),"),
                                        QStringLiteral("IIF(M.flTipo='C',") + texto(QStringLiteral("Compra de leitão")) +
                                            QStringLiteral(",IIF(M.cdFase=6,") +
                                            ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Venda de ")) + terminado), 150) +
                                            QLatin1Char(',') + texto(QStringLiteral("Venda de leitão")) + QStringLiteral(")),"),
                                        ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Lote")) + QLatin1Char(' ')), 100) + cc +
                                            QStringLiteral(" L.nmLote,"),
                                        QStringLiteral("M.Valor, ") +
                                            GetSQLFormatFloat(QStringLiteral("M.Valor / IIF(ABS(") + q + QStringLiteral(")>0, ABS(") + q +
                                                                  QStringLiteral("), 1)"),
                                                              moeda) +
                                            QStringLiteral(", ") + GetSQLIntToStr(QStringLiteral("ABS(") + q + QLatin1Char(')'), 10),
                                        QStringLiteral("FROM (evdNota N INNER JOIN emrMovAnimais M ON M.cdNota = N.cdNota)"),
                                        QStringLiteral("LEFT JOIN emrLote L ON M.cdLote = L.cdLote")} +
                                w);
    }
    // RetornaItensNotaIngrediente adds its part to the list that already holds the INSERT header.
    // It must stop before the WHERE and name the note table N, because w follows directly. The
    // feed block below works the same way.
    if (pede({"10", "11"})) {
        QStringList l{insere};
        RetornaItensNotaIngrediente(l);
        ExecutaTexto(query, l + w);
    }
    if (pede({"12", "13"})) {
        QStringList l{insere};
        RetornaItensNotaRacao(l);
        ExecutaTexto(query, l + w);
    }
    // V.flTipo 'V' gives kind 8, anything else 9. The value is quantity times unit value without
    // sign, so 2.5 at 4 gives 10, and the quantity is formatted with one decimal.
    if (pede({"8", "9"}))
        ExecutaTexto(query, QStringList{insere, QStringLiteral("SELECT N.cdNota, IIF(V.flTipo='V',8,9),"),
                                        QStringLiteral("IIF(V.flTipo='V',") + texto(QStringLiteral("Compra de vacina")) + QLatin1Char(',') +
                                            texto(QStringLiteral("Compra de medicamento")) + QStringLiteral("),"),
                                        QStringLiteral("IIF(V.flTipo='V',") +
                                            ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Vacina")) + QLatin1Char(' ')), 100) +
                                            QLatin1Char(',') +
                                            ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Medicamento")) + QLatin1Char(' ')), 100) +
                                            QStringLiteral(") ") + cc + QStringLiteral(" V.nmVacina,"),
                                        QStringLiteral("ABS(L.qtVacina * L.vlUnitario), ") +
                                            GetSQLFormatFloat(QStringLiteral("ABS(L.vlUnitario)"), moeda) + QStringLiteral(", ") +
                                            GetSQLFormatFloat(QStringLiteral("ABS(L.qtVacina)"), QStringLiteral("#,0.0")),
                                        QStringLiteral("FROM (evdNota N INNER JOIN emrLancamentoVacina L ON L.cdNota = N.cdNota)"),
                                        QStringLiteral("INNER JOIN emrVacina V ON L.cdVacina = V.cdVacina")} +
                                w);
    // Materials: their own kind without a filter, their account's line with one.
    {
        QStringList l{insere};
        if (f.isEmpty())
            l << QStringLiteral("SELECT N.cdNota, 14, IIF(L.flTipoLancamento='C',") + texto(QStringLiteral("Compra de material")) +
                     QLatin1Char(',') + texto(QStringLiteral("Venda de material")) + QStringLiteral("),");
        else
            l << QStringLiteral("SELECT N.cdNota, C.cdConta, C.nmConta,");
        // Common tail of both variants above, which supply only cdNota, Ordem and Tipo. The
        // account is LEFT joined so that, without a filter, a material with no account still gets
        // its line.
        l << QStringLiteral("M.nmMaterial, ABS(L.qtMaterial * L.vlUnitario), ") +
                 GetSQLFormatFloat(QStringLiteral("ABS(L.vlUnitario)"), moeda) + QStringLiteral(", ") +
                 GetSQLIntToStr(QStringLiteral("ABS(L.qtMaterial)"), 50)
          << QStringLiteral("FROM ((evdNota N INNER JOIN emrLancamentoMaterial L ON L.cdNota = N.cdNota)")
          << QStringLiteral("INNER JOIN emrMaterial M ON L.cdMaterial = M.cdMaterial)")
          << QStringLiteral("LEFT JOIN evdConta C ON C.cdConta = M.cdConta") << w;
        // Added after w, so it is part of the WHERE and not of the join. It therefore also removes
        // materials that have no account.
        if (!f.isEmpty()) l << QStringLiteral("AND C.cdConta = ") + CodigoSQL(f);
        ExecutaTexto(query, l);
    }
    // The note's account lines.
    {
        // Account lines carry only an amount, so description, unit value and quantity are NULL.
        // The account code serves as Ordem, which places these lines among the item kinds by
        // number. Unlike the item statements, this one runs with or without a filter.
        QStringList l{insere, QStringLiteral("SELECT N.cdNota, C.cdConta, C.nmConta, NULL, CN.vlContaNota, NULL, NULL"),
                      QStringLiteral("FROM (evdNota N INNER JOIN evdContaNota CN ON CN.cdNota = N.cdNota)"),
                      QStringLiteral("INNER JOIN evdConta C ON CN.cdConta = C.cdConta")};
        l << w;
        if (!f.isEmpty()) l << QStringLiteral("AND C.cdConta = ") + CodigoSQL(f);
        ExecutaTexto(query, l);
    }
    // With a filter the work stops here: the work table is filled, but no result is opened on
    // query. The caller has to read the table itself, and the ordem argument is neither used nor
    // checked.
    if (!f.isEmpty()) return;

    // a note total of 0 or none has no ratio to show
    const QString semAjuste = QStringLiteral("(vlTotalAtual IS NULL OR vlTotalAtual = vlTotalNota OR vlTotalAtual = 0"
                                             " OR vlTotalNota IS NULL OR vlTotalNota = 0)");
    // By default the lines are grouped by note, and within a note by kind and label.
    QString ordemSQL = ordem.trimmed();
    if (ordemSQL.isEmpty()) ordemSQL = QStringLiteral("tbl1.cdNota, tbl1.nuNota, tbl1.dtNota DESC, tbl1.Ordem, tbl1.Tipo");
    else {
        // Only the orders the note centre offers, over the derived table's columns.
        static const QStringList aceitas{QStringLiteral("N.dtNota DESC, N.nuNota"), QStringLiteral("N.nuNota, N.dtNota DESC")};
        // The whole text is compared, ignoring case but not spacing, so an extra blank is refused.
        // This runs after the inserts, so the work table has already been refilled when it throws.
        if (!aceitas.contains(ordemSQL, Qt::CaseInsensitive)) throw EvdErro(QStringLiteral("Ordenação inválida: ") + ordem);
        // The outer SELECT sees only tbl1, so the prefix is changed: "N.nuNota, N.dtNota DESC"
        // becomes "tbl1.nuNota, tbl1.dtNota DESC". Ordem and Tipo are then added so that the lines
        // within a note keep a steady order.
        ordemSQL.replace(QStringLiteral("N."), QStringLiteral("tbl1."), Qt::CaseInsensitive);
        ordemSQL += QStringLiteral(", tbl1.Ordem, tbl1.Tipo");
    }
    // Text for the gap between the current and the original total. From 1000 to 1050 the ratio is
    // 105, minus 100 is 5, shown as + 5 % with the interest label. From 1000 to 950 it is -5,
    // shown as - 5 % with the discount label. The abs is needed because the sign is already
    // written in front.
    const QString ajuste =
        QStringLiteral("IIF(vlTotalAtual > vlTotalNota, '+ ', '- ') || ") +
        GetSQLFormatFloat(QStringLiteral("abs(cast(((vlTotalAtual/vlTotalNota)*100)-100 as double precision))"), moeda) +
        QStringLiteral(" || '% (' || IIF(vlTotalAtual > vlTotalNota, ") + ComoTexto(TextoTraduzido(QStringLiteral("Juros")), 40) +
        QStringLiteral(", ") + ComoTexto(TextoTraduzido(QStringLiteral("Descontos")), 40) + QStringLiteral(") || ')'");
    // The outer level works on tbl1, so semAjuste and ajuste can use vlTotalAtual and vlTotalNota
    // without a prefix. The four adjustment columns share the semAjuste test, which keeps labels
    // and values blank together and the division away from a zero total. Inside, the work table is
    // LEFT joined, so a note without items still returns one row with NULL item columns.
    QStringList l{QStringLiteral("SELECT tbl1.*,"),
                  QStringLiteral("(SELECT SUM(N2.vlTotalNota) FROM evdNota N2 WHERE N2.cdNota = tbl1.cdNota) AS ValorTotal,"),
                  QStringLiteral("IIF(") + semAjuste + QStringLiteral(", ") + ComoTexto(getFormatedString(QString()), 100) +
                      QStringLiteral(", ") + ajuste + QStringLiteral(") AS DividaKg,"),
                  QStringLiteral("IIF(") + semAjuste + QStringLiteral(", '', ") +
                      ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Descontos/Juros")) + QLatin1Char(':')), 60) +
                      QStringLiteral(") AS lbDividaKg,"),
                  QStringLiteral("IIF(") + semAjuste + QStringLiteral(", '', ") +
                      ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Valor atual")) + QLatin1Char(':')), 60) +
                      QStringLiteral(") AS lbValorPago,"),
                  QStringLiteral("IIF(") + semAjuste + QStringLiteral(", '', ") +
                      ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("R$")) + QLatin1Char(' ')), 20) + cc +
                      GetSQLFormatFloat(QStringLiteral("vlTotalAtual"), moeda) + QStringLiteral(") AS ValorPago"),
                  QStringLiteral("FROM (SELECT N.cdNota, N.nuNota, N.dtNota, N.vlTotalNota, N.vlTotalAtual, N.Obs,"),
                  QStringLiteral("(SELECT SUM(ABS(MF.PesoMovimento)) FROM evdMovFinanceira MF WHERE MF.cdNota = N.cdNota) AS DividaKgAux,"),
                  QStringLiteral("(SELECT SUM(ABS(MF.vlMovimento)) FROM evdMovFinanceira MF WHERE MF.cdNota = N.cdNota) AS ValorPagoAux,"),
                  QStringLiteral("X.Ordem, X.Tipo, X.Descricao, X.Valor, X.ValorUnitario, X.Quantidade,"),
                  QStringLiteral("IIF(N.flTipoNota='E',") +
                      ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Comprador:"))), 40) + QLatin1Char(',') +
                      ComoTexto(getFormatedString(TraduzSemAtalho(QStringLiteral("Fornecedor:"))), 40) +
                      QStringLiteral(") AS nmCampoEntidade,"),
                  QStringLiteral("E.nmEntidade"),
                  QStringLiteral("FROM (evdNota N LEFT JOIN ") + tabela + QStringLiteral(" X ON X.cdNota = N.cdNota)"),
                  QStringLiteral("LEFT JOIN evdEntidade E ON N.cdEntidade = E.cdEntidade")};
    // The same conditions are applied again to N, inside the derived table where that alias
    // exists. Without them, the LEFT JOIN would bring in every note, most with no items.
    l << w << QStringLiteral(") AS tbl1") << QStringLiteral("ORDER BY ") + ordemSQL;
    AbreTexto(query, l);
}

// Detail by note code and period. It passes no filter, so all kinds are inserted and query is
// always left open on the result in the default order. A date serial of 0 or less is passed on as
// a null QDate instead of being converted.
void TmrCustomSQL::GeraDetalhamentoNotas(TvdQuery& query, const QString& tipoNota, const QString& cdNota, double dataInicio,
                                         double dataFim) {
    RetornaItensNota(query, tipoNota, cdNota, {}, {}, {}, dataInicio > 0 ? DataDoDiaSerial(dataInicio) : QDate(),
                     dataFim > 0 ? DataDoDiaSerial(dataFim) : QDate());
}

// Detail by entity and account. The account goes in as the filter of RetornaItensNota, so its two
// outcomes apply: with an account, only the work table is filled and query has no open result, and
// with an empty one, query is open on the full detail.
void TmrCustomSQL::GeraDetalhamentoNota(TvdQuery& query, const QString& tipoNota, double dataInicio, double dataFim,
                                        const QString& conta, const QString& entidade) {
    RetornaItensNota(query, tipoNota, {}, entidade, conta, {}, dataInicio > 0 ? DataDoDiaSerial(dataInicio) : QDate(),
                     dataFim > 0 ? DataDoDiaSerial(dataFim) : QDate());
}
