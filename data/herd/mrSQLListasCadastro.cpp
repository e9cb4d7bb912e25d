// The lists behind the registration screens and their lookups: sows to pick, materials,
// causes with their animal kinds, employees, installations, lots and the agenda.
#include "data/herd/mrCustomSQL.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/herd/Fases.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/listas/LiteraisLista.h"
#include "core/text/Traduz.h"

namespace {
// An ordering is a list of columns and cannot be sent as a quoted literal, so it goes through this
// check before being joined to ORDER BY.
QString ordemVerificada(const QString& ordem) { return ListaSQL::OrdemVerificada(ordem); }
// "A,D" or "'A','D'": each item one or two letters or digits, quoted.
QString listaLetras(const QString& lista) {
    QStringList r;
    // Empty pieces are dropped, so "A,,D" gives two items.
    for (QString item : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        item = item.trimmed();
        // Quotes already present are removed first, because TextoSQL writes the literal; "A" and
        // "'A'" thus end up the same. The size test keeps a lone quote from counting as both the
        // opening and the closing one.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\''))) item = item.mid(1, item.size() - 2);
        r << TextoSQL(item);
    }
    return r.join(QLatin1Char(','));
}
}  // namespace

// Writes the sow selection as one SELECT, with every filter optional except the company. The
// number of parentheses opened before emrMatriz depends on excluiVendidas, since each join closes
// one; a new join needs one more on both sides.
void TmrCustomSQL::RetornaMatrizesSelecao(QStringList& sql, const TFiltroMatrizesSelecao& f) {
    sql.clear();
    const QString id = RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R"));
    // The nested IIFs name all codes but the last, which is the fallback. A flSituacao other than
    // 'A', 'D' or 'M', null included, therefore reads as Vendida, and a flMotivoEntrada other than
    // 'A' or 'R' as Substituição.
    sql << QStringLiteral("SELECT M.*,") << id + QStringLiteral(" AS ID,") << id + QStringLiteral(" AS Matriz,")
        << QStringLiteral("R.nmRaca, E.nmEntidade, (") + GetSQLDateToInt(QStringLiteral("CURRENT_DATE")) + QStringLiteral(" - ") +
               GetSQLDateToInt(QStringLiteral("M.dtNascimento"), true) + QStringLiteral(") AS Idade,")
        << QStringLiteral("IIF(M.flMotivoEntrada='A',") + TextoTraduzido(QStringLiteral("Aumento de plantel")) + QLatin1Char(',')
        << QStringLiteral("    IIF(M.flMotivoEntrada='R',") + TextoTraduzido(QStringLiteral("Reposição")) + QLatin1Char(',')
        << TextoTraduzido(QStringLiteral("Substituição")) + QStringLiteral(")) AS MotivoEntrada,")
        << QStringLiteral("IIF(M.flEstadoReprodutivo='V',") + TextoTraduzido(QStringLiteral("Vazia")) + QLatin1Char(',')
        << QStringLiteral("IIF(M.flEstadoReprodutivo='G',") + TextoTraduzido(QStringLiteral("Gestação")) + QLatin1Char(',') +
               TextoTraduzido(QStringLiteral("Lactação")) + QStringLiteral(")) AS EstadoReprodutivo,")
        << QStringLiteral("IIF(M.flSituacao='A',") + TextoTraduzido(QStringLiteral("Ativa")) + QStringLiteral(",IIF(M.flSituacao='D',") +
               TextoTraduzido(QStringLiteral("Descartada")) + QLatin1Char(',')
        << QStringLiteral("IIF(M.flSituacao='M',") + TextoTraduzido(QStringLiteral("Morta")) + QLatin1Char(',') +
               TextoTraduzido(QStringLiteral("Vendida")) + QStringLiteral("))) AS Situacao,")
        << QStringLiteral("IIF(M.flPreDescarte='S',") + TextoTraduzido(QStringLiteral("Sim")) + QLatin1Char(',') +
               TextoTraduzido(QStringLiteral("Não")) + QStringLiteral(") as PreDescarte,")
        << QStringLiteral("N.nuNota") << (f.excluiVendidas ? QStringLiteral("FROM (((") : QStringLiteral("FROM (("))
        << QStringLiteral("emrMatriz M LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca)");
    // First half of an exclusion: sales are joined by sow, and the WHERE then keeps the rows where
    // V.Matriz stayed null, meaning no sale was found. Both halves must hang on the same flag, as
    // the condition uses the alias V made here.
    if (f.excluiVendidas) sql << QStringLiteral("LEFT JOIN (Select cdMatriz as Matriz from emrVenda) As V On M.cdMatriz = V.Matriz)");
    sql << QStringLiteral("LEFT JOIN evdEntidade AS E ON M.cdEntidade = E.cdEntidade)")
        << QStringLiteral("LEFT JOIN evdNota AS N ON M.cdNota = N.cdNota") << QStringLiteral("WHERE M.") + FiltroEmpresa();
    if (f.excluiVendidas) sql << QStringLiteral("And V.Matriz Is Null");
    if (!f.cdMatriz.trimmed().isEmpty()) sql << QStringLiteral("AND M.cdMatriz=") + CodigoSQL(f.cdMatriz);
    if (!f.situacoes.trimmed().isEmpty()) sql << QStringLiteral("AND M.flSituacao IN (") + listaLetras(f.situacoes) + QLatin1Char(')');
    // "0" is not a reproductive state but a request for females with no cycles. It needs marras to
    // be true, since otherwise the nuCiclos > 0 condition below is added too and no row can meet
    // both.
    if (f.estados.trimmed() == QLatin1String("0"))
        sql << QStringLiteral("AND M.nuCiclos = 0");
    else if (!f.estados.trimmed().isEmpty())
        sql << QStringLiteral("AND M.flEstadoReprodutivo IN (") + listaLetras(f.estados) + QLatin1Char(')');
    // Besides females at zero cycles, this drops those whose nuCiclos is null, because a
    // comparison with null is not true.
    if (!f.marras) sql << QStringLiteral("AND M.nuCiclos > 0");
    if (!f.cdRaca.trimmed().isEmpty()) sql << QStringLiteral("AND R.cdRaca =") + CodigoSQL(f.cdRaca);
    if (!f.cdEntidade.trimmed().isEmpty()) sql << QStringLiteral("AND M.cdEntidade =") + CodigoSQL(f.cdEntidade);
    if (!f.ciclo.trimmed().isEmpty()) sql << QStringLiteral("AND M.nuCiclos=") + CodigoSQL(f.ciclo);
    // Both ends are inclusive and independent, so a single date gives a range open on the other
    // side.
    if (DataInformada(f.entradaDe)) sql << QStringLiteral("AND M.dtEntrada >= ") + getFormatedDate(f.entradaDe);
    if (DataInformada(f.entradaAte)) sql << QStringLiteral("AND M.dtEntrada <= ") + getFormatedDate(f.entradaAte);
    // a female never pre-culled has no mark at all: she counts as 'N'
    if (!f.preDescarte.trimmed().isEmpty()) sql << QStringLiteral("AND COALESCE(M.flPreDescarte, 'N') = ") + TextoSQL(f.preDescarte.trimmed());
    if (!f.ordem.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + ordemVerificada(f.ordem);
}

void TmrCustomSQL::AbreMatrizesSelecao(TvdQuery& query, const TFiltroMatrizesSelecao& filtro) {
    // The filter arrives const, so the two criteria this list ignores are cleared on a copy. Sold
    // and pre-culled sows therefore stay in, whatever the caller set; situacoes is the way to
    // leave sold ones out.
    TFiltroMatrizesSelecao f = filtro;
    f.excluiVendidas = false;
    f.preDescarte.clear();
    QStringList l;
    RetornaMatrizesSelecao(l, f);
    AbreTexto(query, l);
}

// Lists materials that have an 'S' entry in emrLancamentoMaterial for the current company. The
// select list is M.* alone or M.* plus prices, stock and phases, while the joins are the same in
// both cases.
void TmrCustomSQL::RetornaMateriais(QStringList& sql, const QString& campo, const QString& valor, const QString& ordem,
                                    bool faseCreche, bool somenteAtivos) {
    sql.clear();
    // Decides which phases the farm's rules look at: nursery, growing and finishing for "T",
    // pre-nursery and nursery for any other value. It drives both flDuasFases and the faseCreche
    // filter.
    const bool terminacao = ContextoGranja.flSPS == QLatin1String("T");
    sql << QStringLiteral("SELECT DISTINCT M.*");
    const QString empresa = ContextoGranja.cdEmpresa.trimmed();
    // toLongLong gives 0 for an empty or non-numeric company code, so the extra columns are left
    // out then. Each column line that follows relies on the leading comma of LA.qtMaterial to
    // continue M.*.
    if (vdAplicacao.GetSistema() != QLatin1String("4") && empresa.toLongLong() > 0) {
        const char* flags[] = {"flReproducao", "flMaternidade", "flPreCreche", "flCreche", "flRecria", "flTerminacao"};
        QStringList partes;
        // The position in flags is the phase number minus one, so the array order must follow the
        // numbering of RetornaNomeFase. Each part yields the phase name and a dash when the
        // material is flagged 'S', and nothing otherwise. Quotes in a translated name are doubled
        // because it sits inside a literal.
        for (int i = 0; i < 6; ++i)
            partes << QStringLiteral("Trim(IIF(M.") + QString::fromLatin1(flags[i]) + QStringLiteral("='S','") +
                          Traduz(RetornaNomeFase(i + 1, false)).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("-',''))");
        const QString p = partes.join(QStringLiteral("||"));
        // Fases is FasesAux without its last dash and without spaces. For phases named Creche and
        // Recria the joined text is "Creche-Recria-", 14 characters, and Left keeps 13:
        // "Creche-Recria". The test against '' gives NULL for a material with no phase, so Left is
        // not asked for a length of -1.
        sql << QStringLiteral(",LA.qtMaterial, LA.vlUnitario, LA.vlCustoAtual, EM.qtEstoqueMinimo, C.nmConta,")
            << p + QStringLiteral(" AS FasesAux,")
            << QStringLiteral("SUBSTRING(REPLACE(IIF(Trim(") + p + QStringLiteral(")<>'',Left(") + p + QStringLiteral(",CHAR_LENGTH(") + p +
                   QStringLiteral(")-1),NULL),' ','') FROM 1 FOR FLOOR(CHAR_LENGTH(REPLACE(") + p +
                   QStringLiteral(",' ',''))-1)) AS Fases,");
        // 'S' needs the phase flagged on both the material and the company. On a "T" farm a
        // material used in growing and finishing qualifies if the company has both phases; nursery
        // and growing without finishing does not.
        if (terminacao)
            sql << QStringLiteral("IIF(((M.flCreche='S' AND E.flCreche='S') OR (M.flRecria='S' AND E.flRecria='S')) AND "
                                  "(M.flTerminacao='S' AND E.flTerminacao='S'),'S','N') AS flDuasFases");
        else
            sql << QStringLiteral("IIF((M.flPreCreche='S' AND E.flPreCreche='S') AND (M.flCreche='S' AND E.flCreche='S'),'S','N') AS "
                                  "flDuasFases");
    }
    // The inner join drops materials without an 'S' entry. One with several entries repeats in the
    // join, and DISTINCT merges those rows only if all selected columns are equal, so with the
    // price columns present, entries at different values stay as separate rows.
    sql << QStringLiteral("FROM (((emrMaterial AS M INNER JOIN ")
        << QStringLiteral("    (emrLancamentoMaterial AS LA INNER JOIN emrEmpresa AS E ON LA.cdEmpresa = E.cdEmpresa)")
        << QStringLiteral("ON (M.cdMaterial=LA.cdMaterial AND LA.flTipoLancamento='S'))")
        << QStringLiteral("LEFT JOIN emrEstoqueMinimoMaterial AS EM ")
        << QStringLiteral(" ON (EM.cdMaterial = M.cdMaterial AND EM.cdEmpresa = ") + CodigoSQL(empresa) + QStringLiteral("))")
        << QStringLiteral("LEFT JOIN evdConta AS C ON C.cdConta = M.cdConta) ") << QStringLiteral("WHERE LA.") + FiltroEmpresa();
    if (somenteAtivos) sql << QStringLiteral("AND M.flSituacao = 'A'");
    // Looser than flDuasFases: one phase shared by the material and the company is enough.
    if (faseCreche) {
        if (terminacao)
            sql << QStringLiteral("AND ((M.flCreche='S' AND E.flCreche='S') OR (M.flRecria='S' AND E.flRecria='S') OR "
                                  "(M.flTerminacao='S' AND E.flTerminacao='S'))");
        else
            sql << QStringLiteral("AND ((M.flPreCreche='S' AND E.flPreCreche='S') OR (M.flCreche='S' AND E.flCreche='S'))");
    }
    // The column name is joined in as SQL, hence the identifier check. A value that parses as a
    // whole number goes in bare, anything else as a literal: "15" gives =15, while "A15" is
    // quoted. An empty valor is not a number, so it is compared as text rather than ignored.
    if (!campo.trimmed().isEmpty()) {
        const QString v = valor.trimmed();
        bool numero = false;
        // Only the success flag is wanted here; the parsed number is discarded.
        v.toLongLong(&numero);
        sql << QStringLiteral("AND M.") + ExigeIdentificadorSQL(campo.trimmed()) + QLatin1Char('=') + (numero ? v : TextoSQL(valor));
    }
    if (!ordem.trimmed().isEmpty()) sql << QStringLiteral("ORDER BY ") + ordemVerificada(ordem);
}

// Passes false for faseCreche, so this list is not narrowed by the phases of the company.
void TmrCustomSQL::AbreMateriais(TvdQuery& query, const QString& campo, const QString& valor, const QString& ordem,
                                 bool somenteAtivos) {
    QStringList l;
    RetornaMateriais(l, campo, valor, ordem, false, somenteAtivos);
    AbreTexto(query, l);
}

void TmrCustomSQL::AbreReprodutores(TvdQuery& query, const TFiltroReprodutores& filtro) {
    QStringList l;
    RetornaReprodutores(l, filtro);
    AbreTexto(query, l);
}

// The text comes from RetornaMovimentosMaeDeLeite, so a change to these filters or columns belongs
// there.
void TmrCustomSQL::AbreMovimentosMaternidade(TvdQuery& query, const QString& cdDoadora, const QDate& inicio, const QDate& fim,
                                             const QString& cdReceptora, const QString& ordem, bool identificacaoCompleta) {
    QStringList l;
    RetornaMovimentosMaeDeLeite(l, cdDoadora, inicio, fim, cdReceptora, ordem, identificacaoCompleta);
    AbreTexto(query, l);
}

void TmrCustomSQL::AbreMovimentosLote(TvdQuery& query, const QDate& de, const QDate& ate, const QString& tipos, const QString& fase,
                                      const QString& lote, const QString& lote2, const QString& matriz, const QString& nota,
                                      const QString& entidade, const QString& tiposVenda, int ordem) {
    QStringList l;
    RetornaMovimentosLote(l, de, ate, tipos, fase, lote, lote2, matriz, nota, entidade, tiposVenda, ordem);
    AbreTexto(query, l);
}

// Runs the query itself instead of returning text. The SELECT is wrapped in an outer one so that
// ordem can name the computed columns Animais and Ocorrencias as plain columns.
void TmrCustomSQL::RetornaCausasAnimais(TvdQuery& query, const QString& cdTipoOcorrencia, bool comTiposOcorrencia,
                                        const QString& ordem) {
    const auto& g = ContextoGranja;
    // These labels are passed to SP_CAUSA_ANIMAIS by position, so their order has to match its
    // parameters.
    const QStringList animais{TextoTraduzido(g.TermoMarra()),
                              TextoTraduzido(QStringLiteral("Matriz")),
                              TextoTraduzido(g.TermoReprodutor()),
                              TextoTraduzido(QStringLiteral("Leitão da maternidade")),
                              TextoTraduzido(QStringLiteral("Leitão em crescimento")),
                              TextoTraduzido(g.TermoTerminado())};
    QStringList l{QStringLiteral("SELECT * FROM ("), QStringLiteral("SELECT C.*,"),
                  QStringLiteral("(select R_ANIMAIS from SP_CAUSA_ANIMAIS(C.cdCausa, ") + animais.join(QStringLiteral(", ")) +
                      QStringLiteral(")) AS Animais, "),
                  QStringLiteral("(select R_OCORRENCIAS from SP_TIPOS_OCORRENCIAS_CAUSA(C.cdCausa)) AS Ocorrencias")};
    // Remembers whether a WHERE was already written, which decides how the condition on cdCausa
    // below must begin.
    bool temWhere = false;
    // The inner joins give one row per cause and occurrence type: a cause with two types appears
    // twice and one with none disappears. cdTipoOcorrencia has effect only in this branch.
    if (comTiposOcorrencia) {
        l << QStringLiteral(", T.nmTipoOcorrencia") << QStringLiteral("FROM (emrCausa AS C") << QStringLiteral("INNER JOIN emrCausaOcorrencia AS CO")
          << QStringLiteral("ON C.cdCausa = CO.cdCausa)") << QStringLiteral("INNER JOIN emrTipoOcorrencia AS T")
          << QStringLiteral("ON CO.cdTipoOcorrencia = T.cdTipoOcorrencia");
        if (!cdTipoOcorrencia.trimmed().isEmpty()) {
            l << QStringLiteral("WHERE CO.cdTipoOcorrencia =") + CodigoSQL(cdTipoOcorrencia);
            temWhere = true;
        }
    } else {
        l << QStringLiteral("FROM emrCausa AS C");
    }
    // Farms without sows never record reproductive losses.
    const QString sps = g.flSPS.trimmed();
    // Causes 1, 2 and 13 stay only for the four values tested; an empty flSPS counts as any other
    // value and removes them.
    if (sps != QLatin1String("C") && sps != QLatin1String("D") && sps != QLatin1String("I") && sps != QLatin1String("U"))
        l << (temWhere ? QStringLiteral("AND") : QStringLiteral("WHERE")) + QStringLiteral(" C.cdCausa NOT IN (1,2,13)");
    // The outer table is again called C, so an ordering written with the prefix C. still resolves.
    l << QStringLiteral(") AS C");
    if (!ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ordemVerificada(ordem);
    AbreTexto(query, l);
}

// ---- lists of the registration screens ----------------------------------------------------------

namespace {
// The lot situation text: 'A' empty, 'F' closed, '2'..'6' the phase, else unknown.
QString situacaoLote(const TmrCustomSQL& sql, const QString& coluna) {
    auto nome = [&](const QString& t) { return TmrCustomSQL::ComoTexto(sql.getFormatedString(t), 100); };
    QString r;
    // The codes are distinct and compared by equality, so their order does not change the result.
    const QList<QPair<QString, QString>> casos{
        {QStringLiteral("A"), Traduz(QStringLiteral("Vazio"), QStringLiteral("LOTEVAZIO"))},
        {QStringLiteral("F"), Traduz(QStringLiteral("Fechado"), QStringLiteral("LOTEFECHADO"))},
        {QStringLiteral("3"), RetornaNomeFase(3)}, {QStringLiteral("4"), RetornaNomeFase(4)},
        {QStringLiteral("5"), RetornaNomeFase(5)}, {QStringLiteral("6"), RetornaNomeFase(6)},
        {QStringLiteral("2"), RetornaNomeFase(2)}};
    for (const auto& [codigo, texto] : casos)
        r += QStringLiteral("IIF(") + coluna + QStringLiteral("='") + codigo + QStringLiteral("',") + nome(texto) + QLatin1Char(',');
    // Each case left one IIF open, so the closing parentheses are counted from the list: seven
    // cases, seven closings. A case can be added without touching this line.
    return r + nome(Traduz(QStringLiteral("Desconhecido"), QStringLiteral("LOTEDESCONHECIDO"))) + QString(casos.size(), QLatin1Char(')'));
}
// Prepares a translated caption for use inside a SQL literal: the '&' marks go and quotes are
// doubled. The surrounding quotes are not added, so callers must write them.
QString semAtalho(const QString& t) {
    QString r = Traduz(t);
    r.remove(QLatin1Char('&'));
    return r.replace(QLatin1Char('\''), QStringLiteral("''"));
}
}  // namespace

void TmrCustomSQL::RetornaFuncionarios(TvdQuery& query, const QString& ordem) {
    // The phases come from a procedure used as a single-value subquery, so it must give at most
    // one row for each employee. Any flAtivo other than 'S', null included, shows as the negative
    // text.
    QStringList l{QStringLiteral("SELECT F.cdFuncionario, F.nmFuncionario, F.peEncargo, F.vlSalario, F.flAtivo,"),
                  QStringLiteral("IIF(flAtivo='S',") + ComoTexto(getFormatedString(Traduz(QStringLiteral("SIM"))), 10) + QLatin1Char(',') +
                      ComoTexto(getFormatedString(Traduz(QStringLiteral("NÃO"))), 10) + QStringLiteral(") AS Ativo,"),
                  QStringLiteral("hrTrabalhoDia, ") + GetSQLFormatDate(QStringLiteral("hrTrabalhoDia"), QStringLiteral("HH:NN")) +
                      QStringLiteral(" AS hrTrabalhoDiaF,"),
                  QStringLiteral("(select * from sp_fasesfuncionario(f.cdfuncionario)) as Fases"),
                  QStringLiteral("FROM emrFuncionario AS F "), QStringLiteral("WHERE F.") + FiltroEmpresa()};
    if (!ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ordemVerificada(ordem);
    AbreTexto(query, l);
}

void TmrCustomSQL::RetornaInstalacoes(TvdQuery& query, const QString& ordem) {
    // Joining text to a null gives null, so an item without VidaUtil has no TempoVidaUtil either.
    // A flTipo other than 'I' or 'E' gives an empty Tipo.
    QStringList l{QStringLiteral("SELECT I.*,"),
                  GetSQLFormatFloat(QStringLiteral("I.vlInstalacao"), QStringLiteral("###,##0.00")) + QStringLiteral(" AS Instalacao,"),
                  QStringLiteral("(I.VidaUtil || ' ") + semAtalho(QStringLiteral("anos")) + QStringLiteral("') AS TempoVidaUtil,"),
                  QStringLiteral("IIF(I.flTipo = 'I', '") + semAtalho(QStringLiteral("Instalação")) + QStringLiteral("',") +
                      QStringLiteral("IIF(I.flTipo = 'E', '") + semAtalho(QStringLiteral("Equipamento")) + QStringLiteral("', '')) AS Tipo"),
                  QStringLiteral("FROM emrInstalacao I"), QStringLiteral("WHERE ") + FiltroEmpresa()};
    if (!ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ordemVerificada(ordem);
    AbreTexto(query, l);
}

void TmrCustomSQL::RetornaLotesFarmacia(TvdQuery& query, const QString& cdLote) {
    // The entity is tested for null before being appended, since otherwise a lot without one would
    // lose its whole name. Lot "12" with entity "Norte" reads "12 - Norte", and without it just
    // "12".
    QStringList l{QStringLiteral("SELECT L.*, nmLote || IIF(E.nmEntidade IS NOT NULL, ' - ' || E.nmEntidade, '') AS Lote,"),
                  situacaoLote(*this, QStringLiteral("L.flSituacao")) + QStringLiteral(" AS nmSituacao,"), QStringLiteral("E.nmEntidade"),
                  QStringLiteral("FROM emrLote AS L LEFT JOIN evdEntidade AS E ON L.cdEntidade = E.cdEntidade"),
                  QStringLiteral("WHERE L.") + FiltroEmpresa()};
    // A given code selects that single lot; without one, codes of zero or below are kept out.
    l << (cdLote.trimmed().isEmpty() ? QStringLiteral("AND L.cdLote > 0") : QStringLiteral("AND L.cdLote =") + CodigoSQL(cdLote));
    l << QStringLiteral("ORDER BY L.nmLote DESC");
    AbreTexto(query, l);
}

void TmrCustomSQL::RetornaLotesFormulario(TvdQuery& query, const QString& cdLote) {
    const QString situacao = situacaoLote(*this, QStringLiteral("L.flSituacao"));
    // Kept in a variable, like situacao, because the GROUP BY must repeat the same expression as
    // the SELECT.
    const QString lote = QStringLiteral("nmLote || IIF(E.nmEntidade IS NOT NULL, ' - ' || E.nmEntidade, '')");
    // Only positive movements count as entries, while Saldo sums them all: +100, +50 and -30 give
    // 150 entries and a balance of 120.
    const QString entradas = QStringLiteral("SUM(IIF(qtAnimais>0,qtAnimais,0))");
    // One row per lot. IdadeEntrada is weighted by head: 100 animals at 20 days and 50 at 26 give
    // (2000 + 1300) / 150 = 22.0. PesoEntrada divides the summed Peso by the same count, so Peso
    // is taken as the weight of the whole movement. The >0 test avoids a division by zero and
    // leaves both null for a lot without entries. The movements are left joined, so such a lot is
    // still listed, and one in situation 'H' is matched to phase 9.
    QStringList l{QStringLiteral("SELECT L.cdLote, L.nmLote, ") + lote + QStringLiteral(" AS Lote,"),
                  situacao + QStringLiteral(" AS nmSituacao,"), QStringLiteral("E.nmEntidade, F.nmFase,"),
                  QStringLiteral("NULL AS DataEntradaF, ") + entradas + QStringLiteral(" AS TotalEntradas,"),
                  QStringLiteral("CAST(IIF(") + entradas + QStringLiteral(">0, SUM(IIF(qtAnimais>0,(dtMovimentacao-dtNascimento)*qtAnimais,0))/") +
                      entradas + QStringLiteral(", null)  AS NUMERIC(7,1)) AS IdadeEntrada,"),
                  QStringLiteral("CAST(IIF(") + entradas + QStringLiteral(">0, SUM(IIF(qtAnimais>0,Peso,0))/") + entradas +
                      QStringLiteral(", null)  AS NUMERIC(7,3)) AS PesoEntrada,"),
                  QStringLiteral("NULL AS PrevisaoSaida, SUM(qtAnimais) AS Saldo, NULL AS TextoLocalizacao"),
                  QStringLiteral("FROM emrLote L LEFT JOIN evdEntidade E ON L.cdEntidade = E.cdEntidade"),
                  // Compared as text: an open or closed lot ('A', 'F') has no phase, rather than a failed cast.
                  QStringLiteral("LEFT JOIN emrFase F ON IIF(L.flSituacao='H','9',L.flSituacao) = CAST(F.cdFase AS VARCHAR(2))"),
                  QStringLiteral("LEFT JOIN emrMovAnimais M ON L.cdLote = M.cdLote"), QStringLiteral("WHERE L.") + FiltroEmpresa()};
    l << (cdLote.trimmed().isEmpty() ? QStringLiteral("AND L.cdLote > 0") : QStringLiteral("AND L.cdLote =") + CodigoSQL(cdLote));
    // Every column outside a SUM has to appear here, so a new plain column in the SELECT must be
    // added to this line as well.
    l << QStringLiteral("GROUP BY L.cdLote, L.nmLote, ") + lote + QStringLiteral(", E.nmEntidade, F.nmFase, ") + situacao
      << QStringLiteral("ORDER BY L.nmLote DESC");
    AbreTexto(query, l);
}

// Builds the texts of the two situation columns separately, then joins them into one. Its case
// list is its own: a code not listed gets the text of an empty string, not the "unknown" label of
// situacaoLote.
void TmrCustomSQL::RetornaLotesFiltro(TvdQuery& query, const QString& ordem, const QString& situacoes) {
    auto nome = [&](const QString& t) { return ComoTexto(getFormatedString(t), 100); };
    QString e1, e2;
    const QList<QPair<QString, QString>> casos1{{QStringLiteral("A"), Traduz(QStringLiteral("Vazio"), QStringLiteral("LOTEVAZIO"))},
                                               {QStringLiteral("F"), Traduz(QStringLiteral("Fechado"), QStringLiteral("LOTEFECHADO"))},
                                               {QStringLiteral("3"), RetornaNomeFase(3)}, {QStringLiteral("4"), RetornaNomeFase(4)},
                                               {QStringLiteral("5"), RetornaNomeFase(5)}, {QStringLiteral("6"), RetornaNomeFase(6)}};
    for (const auto& [c, t] : casos1) e1 += QStringLiteral("IIF(flSituacao='") + c + QStringLiteral("',") + nome(t) + QLatin1Char(',');
    e1 += nome(QString()) + QString(casos1.size(), QLatin1Char(')'));
    // The four phases here match the four parentheses written by hand below; changing this list
    // means changing that count too.
    for (int fase : {3, 4, 5, 6})
        e2 += QStringLiteral("IIF(flSituacao2='") + QString::number(fase) + QStringLiteral("',") + nome(RetornaNomeFase(fase)) + QLatin1Char(',');
    e2 += nome(QString()) + QStringLiteral("))))");
    // The dash appears only when the second text is not empty, so a lot in two phases reads as
    // "first-second" and others as the first text alone.
    QStringList l{QStringLiteral("SELECT cdLote, nmLote,"), e1 + QStringLiteral(" AS flAux1,"), e2 + QStringLiteral(" AS flAux2,"),
                  e1 + QStringLiteral("||IIF(") + e2 + QStringLiteral(" <> '', '-'||") + e2 + QStringLiteral(", '') AS flSituacao,"),
                  QStringLiteral("Obs"), QStringLiteral("FROM emrLote"), QStringLiteral("WHERE ") + FiltroEmpresa(),
                  QStringLiteral("AND cdLote > 0")};
    // This flSituacao is the stored column with its codes, not the text built above under the same
    // name, since a WHERE does not see the aliases of its own SELECT.
    if (!situacoes.trimmed().isEmpty()) l << QStringLiteral("AND flSituacao IN (") + listaLetras(situacoes) + QLatin1Char(')');
    if (!ordem.trimmed().isEmpty()) l << QStringLiteral("ORDER BY ") + ordemVerificada(ordem);
    AbreTexto(query, l);
}

namespace {
// The commitment's value: its date in the farm's calendar, its day of the month or its weekday.
QString valorAgenda(const TmrCustomSQL& sql, const QString& prefixo) {
    QString semana;
    const char* dias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta"};
    // Weekdays are numbered from 0 for Sunday, the numbering EXTRACT(WEEKDAY) uses in the agenda
    // queries. Names are read as UTF-8 because "Terça" is not plain ASCII.
    for (int i = 0; i < 6; ++i)
        semana += QStringLiteral("IIF(") + prefixo + QStringLiteral("DiaDaSemana = ") + QString::number(i) + QStringLiteral(", '") +
                  semAtalho(QString::fromUtf8(dias[i])) + QStringLiteral("', ");
    // Saturday is the fallback of the chain rather than a test for 6, and the six parentheses
    // close the six IIFs of the loop.
    semana += QStringLiteral("'") + semAtalho(QStringLiteral("Sábado")) + QStringLiteral("'))))))");
    // An empty calendar setting falls back to 'G'; at(0) must not be called on an empty string.
    const QChar calendario = ContextoGranja.flCalendario.isEmpty() ? QLatin1Char('G') : ContextoGranja.flCalendario.at(0);
    // The first field filled in wins: date, then day of the month, then weekday. The outer cast
    // gives the three kinds of value one text type, which the callers need to join it to captions.
    return QStringLiteral("CAST(IIF(") + prefixo + QStringLiteral("dtAgenda IS NOT NULL, ") +
           sql.GetSQLDataCalendario(prefixo + QStringLiteral("dtAgenda"), calendario) + QStringLiteral(", IIF(") + prefixo +
           QStringLiteral("DiaDoMes IS NOT NULL, Trim(CAST(") + prefixo + QStringLiteral("DiaDoMes AS VARCHAR(10))), ") + semana +
           QStringLiteral(")) AS VARCHAR(20))");
}
QString opcaoAgenda(const QString& valor) {
    return QStringLiteral("IIF(dtAgenda IS NOT NULL,'Na data '||") + valor + QStringLiteral(",  IIF(DiaDoMes IS NOT NULL,'Todo o dia '||") +
           valor + QStringLiteral("||' do mês',  'Toda a semana - '||") + valor + QStringLiteral("))");
}
// A day-of-month commitment is due on the date, or on the month's last day when the month is shorter.
QString diaDoMesDevido(const QString& data, const QString& ultimoDia) {
    // For DiaDoMes 31 in a 30-day month, day 30 fails the first test but passes the second, as 30
    // is the last day and 31 >= 30. On day 29 neither holds. A null DiaDoMes matches nothing.
    return QStringLiteral("(DiaDoMes = EXTRACT(DAY FROM ") + data + QStringLiteral(") OR (EXTRACT(DAY FROM ") + data + QStringLiteral(") = ") +
           ultimoDia + QStringLiteral(" AND DiaDoMes >= ") + ultimoDia + QStringLiteral("))");
}
}  // namespace

void TmrCustomSQL::RetornaAgendaGranja(TvdQuery& query) {
    const QString v = valorAgenda(*this, QStringLiteral("A."));
    // Lists the company's own commitments with flCompromissoFixo 'N'; rows of company 0, which the
    // two lists below accept, are not taken. Opcao follows the same date, month day, weekday order
    // as the value it embeds. The parenthesis opened in the first line is closed in the last.
    AbreTexto(query, {QStringLiteral("SELECT * FROM ( "), QStringLiteral(" SELECT A.*,"), v + QStringLiteral(" AS Valor,"),
                      QStringLiteral("   IIF(dtAgenda IS NOT NULL,'") + semAtalho(QStringLiteral("Data")) + QStringLiteral(": '||") + v + QLatin1Char(','),
                      QStringLiteral("   IIF(DiaDoMes IS NOT NULL,'") + semAtalho(QStringLiteral("Dia do mês igual a")) + QStringLiteral(" '||") +
                          v + QLatin1Char(','),
                      QStringLiteral("   '") + semAtalho(QStringLiteral("Dia da semana igual a")) + QStringLiteral(" '||") + v +
                          QStringLiteral(")) AS Opcao"),
                      QStringLiteral("FROM emrAgenda AS A"), QStringLiteral("WHERE cdEmpresa =") + CodigoSQL(ContextoGranja.cdEmpresa),
                      QStringLiteral("AND flCompromissoFixo = 'N')")});
}

void TmrCustomSQL::RetornaCompromissosAgenda(TvdQuery& query, const QDate& data) {
    const QString d = getFormatedDate(data);
    const QString v = valorAgenda(*this, QString());
    // The last day of the month is looked up in emrDatas, which must hold dates for that month.
    // With none, MAX is null and only exact day matches remain.
    const QString ultimo = QStringLiteral("(SELECT EXTRACT(DAY FROM MAX(X.Data)) FROM emrDatas X WHERE EXTRACT(MONTH FROM X.Data) = "
                                          "EXTRACT(MONTH FROM ") + d + QStringLiteral("))");
    // The parentheses around the company test keep its OR from escaping the date rules. A
    // commitment enters by its date, its weekday or its day of the month, and because the rules
    // are joined by OR it is listed once even if more than one applies.
    AbreTexto(query, {QStringLiteral("SELECT Compromisso,"),
                      QStringLiteral("'") + semAtalho(QStringLiteral("Data")) + QStringLiteral(": '|| ") +
                          GetSQLFormatDate(d, QStringLiteral("dd/mm/yy")) + QStringLiteral(" AS Data,"),
                      v + QStringLiteral(" AS valor, "), opcaoAgenda(v) + QStringLiteral(" AS Opcao"), QStringLiteral("FROM emrAgenda"),
                      QStringLiteral("WHERE (") + FiltroEmpresa() + QStringLiteral(" OR cdEmpresa = 0)"),
                      QStringLiteral("AND ((dtAgenda = ") + d + QStringLiteral(") OR (DiaDaSemana = EXTRACT(WEEKDAY FROM ") + d +
                          QStringLiteral(")) OR ") + diaDoMesDevido(d, ultimo) + QLatin1Char(')')});
}

// Takes the end date before the start date, so check the argument order when calling.
void TmrCustomSQL::RetornaRelCompromissosAgenda(TvdQuery& query, const QDate& fim, const QDate& inicio) {
    const QString v = valorAgenda(*this, QString());
    // Day-of-month commitments are listed by the rule of the one-day list: on that day, or on the
    // last day of a shorter month.
    QStringList l{QStringLiteral(" SELECT Agenda.Compromisso, Agenda.Valor, Agenda.Opcao, X.Data "), QStringLiteral(" FROM ("),
                  QStringLiteral("   SELECT Compromisso, DiaDaSemana, DiaDoMes, dtAgenda AS Data, ") + v + QStringLiteral(" AS Valor, ") +
                      opcaoAgenda(v) + QStringLiteral(" AS Opcao"),
                  QStringLiteral("   FROM emrAgenda WHERE (") + FiltroEmpresa() + QStringLiteral(" OR cdEmpresa = 0) ) AS Agenda"),
                  QStringLiteral(" CROSS JOIN emrDatas AS X"),
                  QStringLiteral(" LEFT JOIN ( SELECT EXTRACT(MONTH FROM X1.Data) AS mesX1, EXTRACT(DAY FROM (MAX(X1.Data))) AS diaX1 "
                                 "FROM emrDatas X1 GROUP BY EXTRACT(MONTH FROM X1.Data) ) AS tbl1 "),
                  QStringLiteral(" ON  EXTRACT(MONTH FROM X.Data) = tbl1.MesX1 "),
                  QStringLiteral(" WHERE ((Agenda.Data = X.Data) OR (Agenda.DiaDaSemana = EXTRACT(WEEKDAY FROM X.Data)) OR "
                                 "(Agenda.DiaDoMes = EXTRACT(DAY FROM X.Data)) OR (EXTRACT(DAY FROM X.Data) = tbl1.diaX1 AND "
                                 "Agenda.DiaDoMes >= tbl1.diaX1))")};
    // A missing date leaves that side open, and the list then runs to the first or last day held
    // in emrDatas. These conditions rely on the parentheses around the due-day rules above;
    // without them they would bind to the last OR alone.
    if (DataInformada(inicio)) l << QStringLiteral(" AND X.Data >=") + getFormatedDate(inicio);
    if (DataInformada(fim)) l << QStringLiteral(" AND X.Data <=") + getFormatedDate(fim);
    l << QStringLiteral(" ORDER BY X.Data ");
    AbreTexto(query, l);
}
