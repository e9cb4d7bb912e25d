/*
 * Lists the farm's records that still lack financial data, opens one for registration or takes it
 * out of the list, and builds the report over them. Two numberings meet here: tree items run from
 * 12 to 24, and a herd kind is the item less 10, while the feed mill's loader takes the item less
 * 13. A load leaves rows marked with a number, so whoever loads must later hand that number to
 * DescartaCargaPendencias. LeGranjaPendencias supplies the settings that shape both the tree and
 * the report's choices. The deletes, inserts and updates issued here each end with their own
 * Commit.
 */
#include "finance/PendenciasFinanceiras.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/FabricaRacao.h"
#include "data/feedmill/fabSQLFirebird.h"
#include "data/herd/EventosMatriz.h"
#include "data/herd/mrCustomSQL.h"
#include "reportengine/ConjuntoDados.h"

#include <algorithm>
#include <tuple>

namespace {

// Handed to both loaders for the screen's lists: newest first and, for equal dates, the higher
// code first. The report does not use it, because it sorts its merged rows in memory.
const QString kOrdem = QStringLiteral("Data DESC, Codigo Desc");

QString cod(const QString& c) { return TmrCustomSQL::CodigoSQL(c); }

// The source table and key of the kinds marked in their own row (all but the note, 3).
struct TFonte {
    // The kind as TipoRetiradaPendencia answers it, not the tree item's id.
    int tipo;
    const char* tabela;
    // The column matched against the record's code when its row is marked, so it must identify a
    // single row of the table.
    const char* chave;
};
// Neighbours such as 7 and 8 name the same table: the kind only chooses where to look, and the
// code alone finds the row. A new kind that is marked in its own row needs an entry here, or
// TiraDaPendencia leaves it untouched.
constexpr TFonte kFontes[] = {
    {1, "emrMatriz", "cdMatriz"},
    {2, "emrReprodutor", "cdReprodutor"},
    {4, "emrVenda", "cdVenda"},
    {5, "emrMovAnimais", "cdMovAnimais"},
    {6, "emrMovAnimais", "cdMovAnimais"},
    {7, "efabLancamentoIngrediente", "cdLancamentoIngrediente"},
    {8, "efabLancamentoIngrediente", "cdLancamentoIngrediente"},
    {9, "efabLancamentoRacao", "cdLancamentoRacao"},
    {10, "efabLancamentoRacao", "cdLancamentoRacao"},
    {11, "emrLancamentoVacina", "cdLancamentoVacina"},
    {12, "emrLancamentoVacina", "cdLancamentoVacina"},
    {13, "emrLancamentoMaterial", "cdLancamentoMaterial"},
    {14, "emrLancamentoMaterial", "cdLancamentoMaterial"},
};

// Null for the note and for numbers outside the table, such as the items 17 to 20, so the result
// must be tested before use.
const TFonte* fonte(int tipo) {
    for (const TFonte& f : kFontes)
        if (f.tipo == tipo) return &f;
    return nullptr;
}

// "C" and "U" satisfy both tests and get both groups, "D" only the herd's and "T" only the
// piglets'. The comparison is exact, so callers trim and uppercase flSPS first.
bool sistemaPlantel(const QString& s) { return s == QLatin1String("C") || s == QLatin1String("D") || s == QLatin1String("U"); }
bool sistemaLeitao(const QString& s) { return s == QLatin1String("C") || s == QLatin1String("T") || s == QLatin1String("U"); }

}  // namespace

// "Reprodutor" becomes "Reprod.". The limit includes 6 itself, so a term of exactly 6 letters is
// kept whole and still gets the dot.
QString TermoReprodutorAbreviado(const QString& termo) { return termo.size() >= 6 ? termo.left(6) + QLatin1Char('.') : termo; }

// The order of appending is the order shown, and it does not follow the ids: 14 comes before 13.
// The ids cannot be renumbered here alone, since the load and the take-out derive their kinds from
// them by subtraction.
QList<TItemPendencia> ItensPendencia(const TGranjaPendencias& g) {
    const QString plantel = QStringLiteral("Plantel"), leitao = QStringLiteral("Leitão"), insumos = QStringLiteral("Insumos");
    const QString sps = g.flSPS.trimmed().toUpper();
    QList<TItemPendencia> l;
    if (sistemaPlantel(sps)) {
        l << TItemPendencia{plantel, QStringLiteral("Matriz/") + g.termoReprodutor, 12}
          << TItemPendencia{plantel, QStringLiteral("Venda de Matriz/") + TermoReprodutorAbreviado(g.termoReprodutor), 14}
          << TItemPendencia{plantel, QStringLiteral("Nota Fiscal"), 13};
    }
    if (sistemaLeitao(sps))
        l << TItemPendencia{leitao, QStringLiteral("Compra de Leitão"), 15} << TItemPendencia{leitao, QStringLiteral("Venda de Leitão"), 16};
    // The purchases below are offered whatever flSPS holds, and each sale depends on its own
    // setting. With flSPS "T" and nothing sold, the tree holds 15, 16, 17, 19, 21 and 23.
    l << TItemPendencia{insumos, QStringLiteral("Compra de Ingrediente"), 17};
    if (g.vendeIngrediente) l << TItemPendencia{insumos, QStringLiteral("Venda de Ingrediente"), 18};
    l << TItemPendencia{insumos, QStringLiteral("Compra de Ração"), 19};
    if (g.vendeRacao) l << TItemPendencia{insumos, QStringLiteral("Venda de Ração"), 20};
    l << TItemPendencia{insumos, QStringLiteral("Compra de Vacina/Medic."), 21};
    if (g.vendeVacina) l << TItemPendencia{insumos, QStringLiteral("Venda de Vacina/Medic. "), 22};
    l << TItemPendencia{insumos, QStringLiteral("Compra de Material"), 23};
    if (g.vendeMaterial) l << TItemPendencia{insumos, QStringLiteral("Venda de Material"), 24};
    return l;
}

// Only the vaccine and material settings are read for cdEmpresa. The rest comes from globals, so
// ContextoGranja and the feed-mill settings must already be loaded for that same farm.
TGranjaPendencias LeGranjaPendencias(TvdConnection& conexao, const QString& cdEmpresa) {
    TGranjaPendencias g;
    g.flSPS = ContextoGranja.flSPS;
    g.termoReprodutor = ContextoGranja.TermoReprodutor().isEmpty() ? QStringLiteral("Reprodutor") : ContextoGranja.TermoReprodutor();
    g.vendeIngrediente = fmrFabricaRacao.VendeIngrediente();
    g.vendeRacao = fmrFabricaRacao.VendeRacao();
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT flVendeVacinaMedicamento, flVendeMaterial FROM emrEmpresa WHERE cdEmpresa = ") + cod(cdEmpresa);
    q.Open();
    // Without a row for the farm both settings keep their default of false, and the two sales stay
    // out of the tree.
    if (!q.IsEmpty()) {
        g.vendeVacina = q.Fields(0).AsString().trimmed() == QLatin1String("S");
        g.vendeMaterial = q.Fields(1).AsString().trimmed() == QLatin1String("S");
    }
    return g;
}

// The answer serves as the `fabrica` argument of the functions below, which do not check the item
// again.
bool UsaPendenciasFabrica(int idItem, const QString& sistema, bool firebird) {
    return (sistema == QLatin1String("10") || sistema == QLatin1String("12")) && firebird && idItem >= 17 && idItem <= 20;
}

// The same item has a different number in each list: 18 is 5 for the feed mill and 8 for the herd.
// Keep the returned load number together with `fabrica`, because the removal needs both.
int CarregaPendenciasItem(TvdQuery& query, int idItem, bool fabrica, const QDate& inicio, const QDate& fim, bool foraPendencia) {
    if (fabrica) return fabSQLFirebird.CarregaPendencias(query, idItem - 13, inicio, fim, foraPendencia, kOrdem);
    return mrSQLFirebird.PreenchePendencias(query, idItem - 10, inicio, fim, foraPendencia, kOrdem);
}

// `fabrica` must be the value used for the load: it chooses the table, and the other one would
// keep this load's rows.
void DescartaCargaPendencias(TvdConnection& conexao, bool fabrica, int numero) {
    if (numero <= 0) return;
    TvdQuery q(&conexao);
    const QString tabela = fabrica ? QStringLiteral("efabAuxPendencias") : RetornaTabelaTemp(QStringLiteral("Pendencias"));
    TEscopoTransacao t(conexao);
    // Matching cdEmUso limits the delete to this load, so rows that other loads put in the same
    // table stay.
    mrSQLFirebird.SQLDelete(q, ExigeIdentificadorSQL(tabela), {{QStringLiteral("cdEmUso"), NumeroSQL(numero, 0)}});
    t.Commit();
}

// The row's own option counts only on the herd list. On the mill's list the item decides, so a row
// of item 18 is registered as 18.
int TipoRegistroPendencia(int idItem, bool fabrica, int opcaoLinha) { return fabrica ? idItem : opcaoLinha; }

// Brings the mill's items back to the numbers of kFontes: 18 is taken out as 8, which marks
// efabLancamentoIngrediente. Passing 18 itself would find no source.
int TipoRetiradaPendencia(int idItem, bool fabrica, int opcaoLinha) { return fabrica ? idItem - 10 : opcaoLinha; }

// Expects the number from TipoRegistroPendencia, not the one for the take-out: 8 has no form,
// while 18 has one on the mill's list.
QString FormularioPendencia(int tipo, bool fabrica) {
    switch (tipo) {
    case 1: return QStringLiteral("fmrCadMatrizIAE");
    case 2: return QStringLiteral("fmrCadReprodutorIAE");
    case 3: return QStringLiteral("fmrCadNotaIAE");
    case 4: return QStringLiteral("fmrCadVendaIAE");
    case 5: return QStringLiteral("fmrCadCompraLoteIAE");
    case 11: return QStringLiteral("fmrCadCompraVacinaIAE");
    case 12: return QStringLiteral("fmrCadVendaVacinaIAE");
    case 13: return QStringLiteral("fmrCadCompraMaterialIAE");
    case 14: return QStringLiteral("fmrCadVendaMaterialIAE");
    case 17: return fabrica ? QStringLiteral("ffabCadCompraIngredienteIAE") : QString();
    case 18: return fabrica ? QStringLiteral("ffabCadVendaIngredienteIAE") : QString();
    case 19: return fabrica ? QStringLiteral("ffabCadCompraRacaoIAE") : QString();
    case 20: return fabrica ? QStringLiteral("ffabCadVendaRacaoIAE") : QString();
    default: return {};
    }
}

QString MensagemPendenciaSemFormulario() {
    return QStringLiteral("Esse tipo de registro não tem um cadastro onde informar os dados financeiros. Para tirá-lo da pendência, "
                          "use o botão de tirar da pendência.");
}

// Takes the same numbers as FormularioPendencia, so the kinds 6 to 10 answer false here too. On
// false the query may be closed or open without rows, and must not be read.
bool AbreRegistroPendencia(TvdQuery& query, int tipo, const QString& codigo) {
    // The converted code goes into statements written here; the data helpers receive the raw
    // `codigo`.
    const QString c = cod(codigo);
    // The caller's query may still hold an earlier result, so it is closed before its statement is
    // replaced.
    query.Close();
    switch (tipo) {
    case 1: {
        TmrCustomSQL::TFiltroMatrizesSelecao f;
        f.cdMatriz = codigo;
        QStringList sql;
        mrSQLFirebird.RetornaMatrizesSelecao(sql, f);
        query.SQL() = sql;
        query.Open();
        break;
    }
    case 2: {
        TFiltroReprodutores f;
        f.cdReprodutor = codigo;
        QStringList sql;
        mrSQLFirebird.RetornaReprodutores(sql, f);
        query.SQL() = sql;
        query.Open();
        break;
    }
    case 3:
        query.SQL() = QStringList{QStringLiteral("SELECT * FROM evdNota WHERE cdNota = ") + c};
        query.Open();
        break;
    case 4: mrSQLFirebird.RetornaVendas(query, codigo, {}, {}, {}, {}, {}, {}, {}); break;
    case 5:
        // The left join keeps a movement whose lot is absent; an inner join would make the record
        // look as if it no longer existed.
        query.SQL() = QStringList{QStringLiteral("SELECT M.*, L.nmLote FROM emrMovAnimais M LEFT JOIN emrLote L ON L.cdLote = M.cdLote "
                                                 "WHERE M.cdMovAnimais = ") + c};
        query.Open();
        break;
    case 11:
    case 12:
        mrSQLFirebird.RetornaMovimentosVacina(query, codigo, {}, {}, {}, {}, {}, tipo == 11 ? QStringLiteral("C") : QStringLiteral("V"),
                                              true);
        break;
    case 13:
    case 14:
        mrSQLFirebird.RetornaMovimentosMaterial(query, codigo, {}, {}, {}, {}, {}, tipo == 13 ? QStringLiteral("C") : QStringLiteral("V"),
                                                true);
        break;
    case 17:
    case 18:
        fabSQLFirebird.SelecionaLancamentosIngrediente(query, codigo, {}, {}, {}, {}, {}, {}, {}, {}, {}, false);
        break;
    case 19:
    case 20:
        // the ration entry with its ration, as the mill's own entry list reads it
        query.SQL() = QStringList{QStringLiteral("SELECT LR.*, R.nmRacao FROM efabLancamentoRacao LR "
                                                 "LEFT JOIN efabRacao R ON R.cdRacao = LR.cdRacao WHERE LR.cdLancamentoRacao = ") + c};
        query.Open();
        break;
    default: return false;
    }
    if (query.IsEmpty()) return false;
    query.First();
    return true;
}

// Reverses what TiraDaPendencia does for a note. Only negative keys are deleted, so the note's
// real financial entries remain.
void DesfazRetiradaNota(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdNota) {
    TvdQuery q(&conexao);
    TEscopoTransacao t(conexao);
    q.SQL() << QStringLiteral("DELETE FROM evdMovFinanceira WHERE cdEmpresa = ") + cod(cdEmpresa) + QStringLiteral(" AND cdNota = ") +
                   cod(cdNota) + QStringLiteral(" AND cdMovFinanceira < 0");
    q.ExecSQL();
    t.Commit();
}

// A note is taken out by inserting a placeholder entry, and the other kinds by setting cdNota to
// -1 in their own row. `tipo` must come from TipoRetiradaPendencia.
void TiraDaPendencia(TvdConnection& conexao, int tipo, const QString& codigo, const QString& cdEmpresa) {
    TvdQuery q(&conexao);
    TEscopoTransacao t(conexao);
    if (tipo == 3) {
        // A key counted down by a generator of its own: two users never take the same one.
        // Placeholders written before the generator existed are passed once.
        q.SQL() << QStringLiteral("SELECT -GEN_ID(SEQ_EVDMOVFINANCEIRA_PENDENCIA, 1), "
                                  "(SELECT MIN(cdMovFinanceira) FROM evdMovFinanceira) FROM RDB$DATABASE");
        q.Open();
        qint64 chave = q.Fields(0).AsInteger();
        // MIN over an empty table is null; 0 then means that there is no placeholder to pass.
        const qint64 menor = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        q.Close();
        // With the generator at 5 the key is -5. If the lowest stored key is -8, the step is -5 +
        // 8 + 1 = 4, the generator moves to 9 and the key becomes -9, just below the old ones. A
        // positive minimum means no placeholders, and the first key stands.
        if (chave >= menor && menor < 0) {
            q.SQL() = QStringList{QStringLiteral("SELECT -GEN_ID(SEQ_EVDMOVFINANCEIRA_PENDENCIA, ") + QString::number(chave - menor + 1) +
                                  QStringLiteral(") FROM RDB$DATABASE")};
            q.Open();
            chave = q.Fields(0).AsInteger();
            q.Close();
        }
        mrSQLFirebird.SQLInsert(q, QStringLiteral("evdMovFinanceira"),
                                {{QStringLiteral("cdMovFinanceira"), QString::number(chave)},
                                 {QStringLiteral("cdEmpresa"), cod(cdEmpresa)},
                                 {QStringLiteral("cdNota"), cod(codigo)}});
    } else if (const TFonte* f = fonte(tipo)) {
        mrSQLFirebird.SQLUpdate(q, QString::fromLatin1(f->tabela), {{QStringLiteral("cdNota"), QStringLiteral("-1")}},
                                {{QString::fromLatin1(f->chave), cod(codigo)}});
    } else {
        // Leaves an unknown kind without any write, so there is nothing to commit.
        return;
    }
    t.Commit();
}

// Changes only the flag of this user's filter on this farm, stored as "S" or "N".
void GravaForaPendenciaFiltro(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, bool mostra) {
    TvdQuery q(&conexao);
    TEscopoTransacao t(conexao);
    mrSQLFirebird.SQLUpdate(q, QStringLiteral("evdFiltroMovFinanceira"),
                            {{QStringLiteral("flForaPendenciaSemInfo"), TextoSQL(mostra ? QStringLiteral("S") : QStringLiteral("N"))}},
                            {{QStringLiteral("cdEmpresa"), cod(cdEmpresa)}, {QStringLiteral("cdUsuario"), cod(cdUsuario)}});
    t.Commit();
}

// ---- the report ------------------------------------------------------------------------------------

QStringList TiposRelPendencia(const TGranjaPendencias& g, const QString& termoMatriz, const QString& termoTerminado) {
    const QString sps = g.flSPS.trimmed().toUpper();
    QStringList l{QStringLiteral("Todas"), QStringLiteral("Nota Fiscal")};
    if (sistemaPlantel(sps))
        l << termoMatriz + QLatin1Char('/') + g.termoReprodutor << QStringLiteral("Venda de Matriz/") + g.termoReprodutor;
    if (sistemaLeitao(sps)) {
        l << QStringLiteral("Compra de Leitão");
        // Only "U" gets the plain caption. SeletorRelPendencia knows both forms and maps them to
        // 6.
        l << (sps == QLatin1String("U") ? QStringLiteral("Venda de Leitão") : QStringLiteral("Venda de Leitão/") + termoTerminado);
    }
    l << QStringLiteral("Compra de Ingrediente");
    if (g.vendeIngrediente) l << QStringLiteral("Venda de Ingrediente");
    l << QStringLiteral("Compra de Ração");
    if (g.vendeRacao) l << QStringLiteral("Venda de Ração");
    l << QStringLiteral("Compra Vacina/Medic.");
    return l;
}

// Compares whole texts, so the terms and settings must be those given to TiposRelPendencia; a
// different term would answer 0.
int SeletorRelPendencia(const QString& texto, const TGranjaPendencias& g, const QString& termoMatriz, const QString& termoTerminado) {
    const QList<QPair<QString, int>> tabela{
        {QStringLiteral("Todas"), 1},
        {termoMatriz + QLatin1Char('/') + g.termoReprodutor, 2},
        {QStringLiteral("Nota Fiscal"), 3},
        {QStringLiteral("Venda de Matriz/") + g.termoReprodutor, 4},
        {QStringLiteral("Compra de Leitão"), 5},
        {QStringLiteral("Venda de Leitão"), 6},
        {QStringLiteral("Venda de Leitão/") + termoTerminado, 6},
        {QStringLiteral("Compra de Ingrediente"), 7},
        {QStringLiteral("Venda de Ingrediente"), 8},
        {QStringLiteral("Compra de Ração"), 9},
        {QStringLiteral("Venda de Ração"), 10},
        {QStringLiteral("Compra Vacina/Medic."), 11}};
    for (const auto& [t, s] : tabela)
        if (texto == t) return s;
    return 0;
}

QString ModeloRelPendencias(bool porData) {
    return porData ? QStringLiteral("mrPendenciasFinanceiras.rtm") : QStringLiteral("mrPendenciasFinanceirasGroupPendencia.rtm");
}

// Gathers the rows of one or more loads in memory, removes each load and then sorts them all
// together. With the mill's list and selector 8, only its option 5 is read; with 1, the herd list
// comes first and the mill's options 6 and 7 follow.
std::shared_ptr<const IConjuntoDados> ConsultaRelPendencias(TvdConnection& conexao, int seletor, bool fabrica, const QDate& inicio,
                                                            const QDate& fim, bool porData) {
    // The sort below reads Opcao, Codigo and Data by position 0, 1 and 2, so these three must keep
    // their places.
    static const QStringList colunas{QStringLiteral("Opcao"),         QStringLiteral("Codigo"),    QStringLiteral("Data"),
                                     QStringLiteral("Identificacao"), QStringLiteral("Pendencia"), QStringLiteral("TipoPendencia"),
                                     QStringLiteral("TipoPendencia2")};
    std::vector<QVariantList> linhas;
    const auto copia = [&](const TvdQuery& q, int somaOpcao) {
        std::vector<int> indices;
        for (const QString& c : colunas) indices.push_back(q.IndiceCampo(c));
        for (int i = 0; i < q.RecordCount(); ++i) {
            QVariantList l;
            for (int k = 0; k < int(indices.size()); ++k) {
                // A column missing from the result gives an empty value, which keeps the others in
                // their positions.
                QVariant v = indices[k] < 0 ? QVariant() : q.Valor(i, indices[k]);
                // Turns the mill's option into the herd's kind, so that both lists sort and group
                // alike: 5 + 3 = 8.
                if (k == 0) v = v.toInt() + somaOpcao;
                l << v;
            }
            linhas.push_back(l);
        }
    };
    TvdQuery q(&conexao);
    const bool racaoDaFabrica = fabrica && (seletor == 1 || (seletor >= 7 && seletor <= 10));
    if (!fabrica || seletor < 7 || seletor > 10) {
        const int carga = mrSQLFirebird.PreenchePendencias(q, seletor, inicio, fim, false, {});
        copia(q, 0);
        // The rows are already copied, so the query can be closed and the load's rows deleted.
        q.Close();
        DescartaCargaPendencias(conexao, false, carga);
    }
    if (racaoDaFabrica) {
        // the mill's options are the kinds less 3; with "Todas" the herd list already read its ingredients
        const int primeiro = seletor == 1 ? 6 : seletor - 3, ultimo = seletor == 1 ? 7 : seletor - 3;
        for (int op = primeiro; op <= ultimo; ++op) {
            const int carga = fabSQLFirebird.CarregaPendencias(q, op, inicio, fim, false, {});
            copia(q, 3);
            q.Close();
            DescartaCargaPendencias(conexao, true, carga);
        }
    }
    std::stable_sort(linhas.begin(), linhas.end(), [porData](const QVariantList& a, const QVariantList& b) {
        const auto chave = [porData](const QVariantList& l) {
            // Both branches must build the same tuple type, hence the casts in the second.
            return porData ? std::make_tuple(l[2].toDate().toJulianDay(), l[0].toInt(), l[1].toLongLong())
                           : std::make_tuple(qint64(l[0].toInt()), int(l[2].toDate().toJulianDay()), l[1].toLongLong());
        };
        return chave(a) < chave(b);
    });
    auto dados = std::make_shared<TConjuntoDadosMemoria>(colunas);
    for (const QVariantList& l : linhas) dados->AdicionaLinha(l);
    return dados;
}
