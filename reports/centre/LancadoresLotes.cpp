// The launchers of the lot cards and of the production-cost statement of the report centre, the
// cost recomputation they share, the statement's callbacks and the controls of its page.
#include "reports/centre/LancadoresLotes.h"
#include "reports/centre/LancadoresLotesFechados.h"

#include "core/app/EscopoGranja.h"
#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Validacao.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLCartaoLote.h"
#include "data/reports/mrSQLCustoProducao.h"
#include "data/reports/mrSQLDesempenhoFase.h"
#include "data/reports/mrSQLDesempenhoLote.h"
#include "data/reports/mrSQLPlanilhaTrabalho.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reports/centre/ProgressoRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStackedWidget>
#include <memory>

// ---------------------------------------------------------------- rules without a window

QPair<QDate, QDate> PeriodoAnoCustoProducao(int ano, const QDate& hoje) {
    // Example: for the year 2024 with today at 20 May 2024, the end starts as 31 December, lies in
    // the future, and becomes 1 April plus one month minus one day, 30 April. Going through the
    // first of the next month gives the right last day for short months and leap years. A year
    // already over keeps 31 December.
    const QDate inicio(ano, 1, 1);
    QDate fim(ano, 12, 31);
    if (fim > hoje && hoje.month() > 1) fim = QDate(ano, hoje.month() - 1, 1).addMonths(1).addDays(-1);
    return {inicio, fim};
}

// The letter chosen here drives both the calculation in GeraCustoProducao and the template in
// ModeloCustoProducao, so a new grouping needs its letter in both places. The period view counts
// only for groupings other than 0 and 1, and a view other than 1 or 2 falls back to monthly.
QChar LetraAgrupamentoCusto(int agrupamento, int visaoPeriodo) {
    if (agrupamento == 0) return QLatin1Char('G');
    if (agrupamento == 1) return QLatin1Char('F');
    switch (visaoPeriodo) {
    case 1: return QLatin1Char('T');
    case 2: return QLatin1Char('S');
    default: return QLatin1Char('M');
    }
}

// Only index 1 gives the complete statement; an unselected group, index -1, therefore counts as
// the summary.
QChar LetraTipoCusto(int tipo) { return tipo == 1 ? QLatin1Char('C') : QLatin1Char('R'); }

// Takes the letters of LetraAgrupamentoCusto; an unknown letter gives an empty name.
QString ModeloCustoProducao(QChar agrupamento) {
    switch (agrupamento.unicode()) {
    case 'F': return QStringLiteral("mrCustoProducaoFase.rtm");
    case 'G': return QStringLiteral("mrCustoProducaoGeral.rtm");
    case 'M': return QStringLiteral("mrCustoProducaoMensal.rtm");
    case 'S': return QStringLiteral("mrCustoProducaoSemestral.rtm");
    case 'T': return QStringLiteral("mrCustoProducaoTrimestral.rtm");
    default: return {};
    }
}

// Spreads the active phases evenly over a width of 185, keeping their order and leaving no gap for
// the inactive ones. With phases 2, 4 and 5 active, n is 3 and w is 61, so they start at 58.738,
// 119.738 and 180.738, each 56 wide. The result stays indexed by phase, not by printed column.
std::array<TColunaFaseCusto, 6> ColunasFasesCusto(const std::array<bool, 6>& fases) {
    std::array<TColunaFaseCusto, 6> r{};
    int n = 0;
    for (bool f : fases) n += f ? 1 : 0;
    // Without an active phase the division below would be by zero; the value-initialised result is
    // returned as it is.
    if (n == 0) return r;
    // Integer division: the remainder stays unused at the right edge, as with four phases, where w
    // is 46 and 184 of the 185 are taken.
    const int w = 185 / n;
    int coluna = 0;
    for (int k = 0; k < 6; ++k) {
        if (!fases[k]) continue;
        // The column advances by the full w while the width is 5 less, which leaves the space
        // between neighbouring columns.
        r[k] = {true, 58.738 + double(w) * coluna, double(w - 5)};
        ++coluna;
    }
    return r;
}

// Decides by the text already printed, then formats from the raw value. A blank or zero text
// becomes a dash whatever the value holds; otherwise the component's own format wins over the
// default, which has three decimals per kilo and two for totals.
QString TextoValorCusto(const QString& texto, const QVariant& valor, const QString& formatoProprio, bool porKg) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("0,00")) return QStringLiteral(" - ");
    const QString formato = !formatoProprio.isEmpty() ? formatoProprio : porKg ? QStringLiteral("#,###0.000") : QStringLiteral("#,##0.00");
    // With no value to format, the printed text stands.
    if (!valor.isValid() || valor.isNull()) return texto;
    return FormataValorRelatorio(valor, formato);
}

// The sentence follows the weight option of the page: 0 counts all animals sold, 1 only piglets
// and finished ones. Another option, such as the 3 that ImprimeCustoProducao sets when the choice
// is hidden, gives no footnote.
QString SumarioPesoCustoProducao(bool opcaoVisivel, int opcao, const QString& machos, const QString& terminados) {
    if (!opcaoVisivel) return {};
    if (opcao == 0)
        return QStringLiteral("**  ") +
               Traduz(QStringLiteral("O custo de produção foi calculado considerando o peso de venda de todos os animais (inclusive matrizes e ") +
                          machos.toLower() + QLatin1Char(')'),
                      QStringLiteral("CUSTO_LG1"));
    if (opcao == 1)
        return QStringLiteral("**  ") +
               Traduz(QStringLiteral("O custo de produção foi calculado considerando o peso de venda apenas dos leitões/") + terminados.toLower() +
                          QStringLiteral(" (sem contar matrizes e ") + machos.toLower() + QLatin1Char(')'),
                      QStringLiteral("CUSTO_LG2"));
    return {};
}

QString TextoRateioPendente() {
    return QStringLiteral("*  ") + QStringLiteral("As despesas marcadas com \"*\" não estão rateadas. Para visualizar os valores dessas despesas "
                                                  "por fase, você precisa fazer o rateio.");
}

// ---------------------------------------------------------------- cost recomputation

namespace {
// Takes no farm code: it works under the farm condition of ContextoGranja, so the caller sets
// cdEmpresa before each call.
void recalculaGranjaAtual(TvdQuery& q) {
    mrSQLFirebird.RetornaTiposRacaoVazio(q);
    mrSQLFirebird.RecalculaCustoVacina(q, {});
    mrSQLFirebird.CalculaEstoqueCustoMaterial(q, {});
}
}  // namespace

// Runs once and is then skipped while CustosRecalculados stays set on the window. With porGranja
// in a consolidated context each farm is recomputed under its own code; otherwise one pass runs
// under the current condition.
void RecalculaCustosRelManejo(TfmrRelManejo& j, bool porGranja) {
    if (j.CustosRecalculados) return;
    TvdQuery q(&j.Base().Conexao());
    if (porGranja && ContextoGranja.Consolidado()) {
        TvdQuery granjas(&j.Base().Conexao());
        mrSQLFirebird.AbreGranjas(granjas, false, true);
        QStringList codigos;
        // The codes are copied out and the query closed before the loop starts changing the
        // current farm.
        for (granjas.First(); !granjas.Eof(); granjas.Next()) codigos << granjas.FieldByName(QStringLiteral("cdEmpresa")).AsString().trimmed();
        granjas.Close();
        TProgressoRelManejo progresso(j, int(codigos.size()) + 1);
        // the farm condition is put back however this ends (an error, a cancel)
        TEscopoGranja escopo;
        for (const QString& c : codigos) {
            // A blank code or "0" does not name a single farm, so it is passed over.
            if (c.isEmpty() || c == QLatin1String("0")) continue;
            ContextoGranja.cdEmpresa = c;
            recalculaGranjaAtual(q);
            progresso.Passo();
        }
    } else {
        recalculaGranjaAtual(q);
    }
    // Set last, so that an error or a cancel on the way leaves it false and the next print
    // recomputes.
    j.CustosRecalculados = true;
}

// ---------------------------------------------------------------- the launchers

namespace {

// Finds a control of the pages by its object name; the ones made by criaControlesCusto have no
// member in the window and are reached only this way. The result is null when the page control or
// the name is absent, so callers test it.
template <class T>
T* achado(TfmrRelManejo& j, const char* nome) {
    return j.vdPageControl1 ? j.vdPageControl1->findChild<T*>(QLatin1String(nome)) : nullptr;
}

// Opens a query that keeps the table's columns but has no row, on the footing that no key is -1.
// The template still gets its data set, and rows from an earlier print cannot show up in a section
// the user turned off.
void vazio(TvdQuery* q, const char* tabela, const char* chave) {
    q->Close();
    q->SQL() = QStringList{QStringLiteral("SELECT * FROM %1 WHERE %2 = -1").arg(QLatin1String(tabela), QLatin1String(chave))};
    q->Open();
}

// An option hidden on the page counts as off even if its box is still checked. isHidden tests
// explicit hiding, so a box on a tab that is merely not the current one still counts, which
// isVisible would not allow.
bool marcado(const TvdCheckBox* c) { return c && c->Checked() && !c->isHidden(); }

// Black for a profit, red otherwise: the row's own Lucro (the lot card's economic result), else the
// main data set's.
void pintaLucro(TComponenteImpresso& c) {
    // The comparison is strict: zero, and a null that converts to 0, print red.
    const QString lucro = QStringLiteral("Lucro");
    const QVariant v = c.TemColuna(lucro) ? c.Valor(lucro) : c.contexto.ValorCorrente(QStringLiteral("ppGeral"), lucro);
    c.corFonte = v.toDouble() > 0 ? QColor(Qt::black) : QColor(Qt::red);
}

// Fills one query per section of the card and hands them to the template as ppGeral's companions.
// Type 1 adds the lot's performance and detail, type 2 its stock movements and detail, and type 0
// neither; tasks, economic result and additional information follow their check boxes.
void ImprimeFichaLote(TfmrRelManejo& j, int fase) {
    const int tipo = j.rgFicha && !j.rgFicha->isHidden() ? qMax(0, j.rgFicha->ItemIndex()) : 0;
    const bool financeiras = marcado(j.ckInformacoesFinanceiras);
    // without a lot the card's queries have no code to read: asked for before anything runs
    const QString lote = j.seLoteFicha ? CodigoEscolhido(j.seLoteFicha, "cdLote") : QString();
    if (lote.isEmpty()) {
        if (j.seLoteFicha) j.seLoteFicha->setFocus();
        MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {Traduz(QStringLiteral("Lote"))});
        throw EAbortSilencioso();
    }
    TProgressoRelManejo progresso(j, tipo == 0 ? 9 : 11);
    // Costs are refreshed before the card's queries run, since the financial figures are read from
    // them.
    if (financeiras) RecalculaCustosRelManejo(j, false);
    progresso.Passo();
    const QString textoFase = QString::number(fase);
    TmrSQLDesempenhoLote::RetornaFichaLote(*j.qyGeral, lote, textoFase);
    progresso.Passo();
    if (tipo == 1) {
        mrSQLFirebird.RetornaDesempenhoLote(*j.qyAux3, lote, textoFase, false, {}, {});
        progresso.Passo();
        TmrSQLCartaoLote::RetornaFichaLoteDetalhe(*j.qyAux, lote, textoFase, financeiras, {}, {});
    } else if (tipo == 2) {
        // A scratch query local to this branch, so that the movement calculation does not disturb
        // the window's shared data sets.
        TvdQuery trabalho(&j.Base().Conexao());
        TmrSQLCartaoLote::RetornaMovimentacaoEstoqueLote(*j.qyAux6, trabalho, lote, {}, {});
        progresso.Passo();
        TmrSQLCartaoLote::RetornaFichaLoteDetalhe(*j.qyAux, lote, textoFase, financeiras, {}, {});
    }
    progresso.Passo();
    // Each optional section either runs its query or gets an empty one, so qyAux2, qyAux4 and
    // qyAux5 are replaced on every print.
    if (marcado(j.ckListarTarefasPlanilha)) TmrSQLPlanilhaTrabalho::RetornaTarefasPlanilhaTrabalho(*j.qyAux2, lote, textoFase);
    else vazio(j.qyAux2, "emrPlanilhaTrabalho", "cdPlanilhaTrabalho");
    progresso.Passo();
    if (financeiras) TmrSQLCartaoLote::RetornaResultadoEconomicoLote(*j.qyAux4, lote, textoFase);
    else vazio(j.qyAux4, "emrEmpresa", "cdEmpresa");
    progresso.Passo();
    if (marcado(j.ckInfoAdicionalLote)) mrSQLFirebird.RetornaInformacoesAdicionais(*j.qyAux5, fase, {}, {}, {}, {}, lote);
    else vazio(j.qyAux5, "emrInfoAdicional", "cdInfoAdicional");
    progresso.Passo();
    // Ties the data set names the templates use to the window's queries; a name changed here must
    // change in the templates too.
    const std::pair<const char*, TvdQuery*> aux[] = {{"ppAux", j.qyAux},   {"ppAux2", j.qyAux2}, {"ppAux3", j.qyAux3},
                                                     {"ppAux4", j.qyAux4}, {"ppAux5", j.qyAux5}, {"ppAux6", j.qyAux6}};
    progresso.Encerra();
    // The setup callback captures locals by reference, so it depends on being run before
    // ImprimeDataSet returns.
    j.Base().ImprimeDataSet(ConjuntoDaConsulta(*j.qyGeral), j.RetornaModeloListagem(false), [&](TRelatorio& r) {
        for (const auto& [nome, q] : aux)
            if (q->Active()) r.DefineDados(QString::fromLatin1(nome), ConjuntoDaConsulta(*q));
        r.RegistraEvento(QStringLiteral("eventoPintaLucroRelatorioCusto"), pintaLucro);
    });
}

// The maternity lot card of a segregated-weaning farm: the sows whose litters were weaned into
// the lot, and their totals.
void ImprimeFichaLoteDesmameSegregado(TfmrRelManejo& j) {
    const QString lote = j.seLoteFicha ? CodigoEscolhido(j.seLoteFicha, "cdLote") : QString();
    if (lote.isEmpty()) {
        if (j.seLoteFicha) j.seLoteFicha->setFocus();
        MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {Traduz(QStringLiteral("Lote"))});
        throw EAbortSilencioso();
    }
    mrSQLFirebird.RetornaEntradasMatrizesLote(*j.qyGeral, lote, false);
    // The same query is run again with its last flag on, which brings the totals for ppAux instead
    // of the sow rows.
    mrSQLFirebird.RetornaEntradasMatrizesLote(*j.qyAux, lote, true);
    // The lookup can be read without a null test here: a missing one gives an empty code, and that
    // has already ended the print above.
    const QString nome = j.seLoteFicha->text().trimmed();
    j.Base().ImprimeDataSet(ConjuntoDaConsulta(*j.qyGeral), QStringLiteral("mrFichaLoteDesmameSegregado.rtm"), [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("ppAux"), ConjuntoDaConsulta(*j.qyAux));
        // The name is copied into the callback, which thus needs neither the lookup nor this
        // function's locals when the text is printed.
        r.RegistraEventoTexto(QStringLiteral("eventoNomeLoteFicha"), [nome](TComponenteImpresso&, QString& t) { t = nome; });
    });
}

// The lot's history across its phases, with its economic result when asked for.
void ImprimeHistoricoLote(TfmrRelManejo& j) {
    const QString lote = j.seLoteFicha ? CodigoEscolhido(j.seLoteFicha, "cdLote") : QString();
    if (lote.isEmpty()) {
        if (j.seLoteFicha) j.seLoteFicha->setFocus();
        MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {Traduz(QStringLiteral("Lote"))});
        throw EAbortSilencioso();
    }
    const bool financeiras = marcado(j.ckInformacoesFinanceiras);
    TProgressoRelManejo progresso(j, 9);
    if (financeiras) RecalculaCustosRelManejo(j, false);
    progresso.Passo();
    // the lot-card projection ages, in whole days
    const auto idade = [](const char* fase) {
        // The cast drops the fraction rather than rounding: an age of 63.8 is sent as "63".
        return QString::number(qint64(ContextoGranja.conversao.value(QLatin1String(fase)).idadeSaida));
    };
    // The empty phase replaces the phase number that the lot card passes, so the figures span the
    // lot's phases.
    TmrSQLDesempenhoFase::RetornaDesempenhoFaseAcumulado(*j.qyGeral, lote, QString(), idade("PC"), idade("C"), idade("RC"), idade("T"));
    progresso.Passo();
    if (financeiras) TmrSQLCartaoLote::RetornaResultadoEconomicoLote(*j.qyAux4, lote, QString());
    else vazio(j.qyAux4, "emrEmpresa", "cdEmpresa");
    progresso.Encerra();
    const QString nome = j.seLoteFicha->text().trimmed();
    j.Base().ImprimeDataSet(ConjuntoDaConsulta(*j.qyGeral), QStringLiteral("mrHistoricoLote.rtm"), [&](TRelatorio& r) {
        r.DefineDados(QStringLiteral("ppAux4"), ConjuntoDaConsulta(*j.qyAux4));
        r.RegistraEventoTexto(QStringLiteral("eventoNomeLoteFicha"), [nome](TComponenteImpresso&, QString& t) { t = nome; });
        r.RegistraEvento(QStringLiteral("eventoPintaLucroRelatorioCusto"), pintaLucro);
    });
}

// What the cost statement's callbacks read, set by each print.
struct TEstadoCusto {
    // Selects the three-decimal format in TextoValorCusto and the "Valor/kg" heading.
    bool porKg = false;
    bool opcaoPesoVisivel = false;
    // 0 for all animals, 1 for piglets and finished ones only, 3 when the page does not offer the
    // choice.
    int opcaoPeso = 0;
    // Raised while the statement prints, by an expense marked "*", and read by the footnote text
    // that comes after it.
    bool rateioPendente = false;
    // Reproduction, maternity, pre-nursery, nursery, rearing and finishing, in this order; a
    // component's Tag is the index plus one.
    std::array<bool, 6> fases{};
};

// Binds the names the statement's templates call to their actions. The callbacks share the state
// through the shared pointer, which keeps it alive for as long as the report holds them, after
// ImprimeCustoProducao's own locals are gone.
void registraEventosCusto(TRelatorio& r, const std::shared_ptr<TEstadoCusto>& e) {
    // Reads a yes/no column of the component's row; the trim keeps padding from hiding the "S".
    const auto sn = [](TComponenteImpresso& c, const char* coluna) {
        return c.Valor(QLatin1String(coluna)).toString().trimmed() == QLatin1String("S");
    };
    r.RegistraEventoBanda(QStringLiteral("eventoCustoProducaoDetalhe"), [](TBandaImpressa& b) {
        b.visivel = b.contexto.ValorCorrente(QStringLiteral("ppGeral"), QStringLiteral("flImprimeDetalhe")).toString().trimmed() ==
                    QLatin1String("S");
    });
    r.RegistraEvento(QStringLiteral("eventoCustoProducaoShape"), [sn](TComponenteImpresso& c) {
        c.corFundo = sn(c, "flImprimeColorido") ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white);
    });
    r.RegistraEvento(QStringLiteral("eventoCustoProducaoNegrito"), [sn](TComponenteImpresso& c) { c.negrito = sn(c, "flImprimeNegrito"); });
    // Zero texts are turned into a black dash and leave at once. Other texts are reformatted from
    // the underlying number, so that the per-kilo choice changes the decimals without a second set
    // of templates.
    r.RegistraEventoTexto(QStringLiteral("eventoGetTextoConta"), [e, sn](TComponenteImpresso& c, QString& t) {
        const QString s = t.trimmed();
        if (s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("0,00")) {
            t = QStringLiteral(" - ");
            c.corFonte = Qt::black;
            return;
        }
        if (c.modelo.tipo == TTipoComponente::Calculo) c.negrito = sn(c, "flImprimeNegrito");
        // a data text formats its field's value; a sum, the value it printed
        QVariant v;
        if (c.modelo.tipo == TTipoComponente::Campo && !c.modelo.campo.isEmpty()) {
            v = c.Valor(c.modelo.campo);
        } else {
            bool ok = false;
            // A sum has no field to read back, so its printed text is parsed with Brazilian
            // separators: "1.234,56" gives 1234.56. A text that is not a number leaves v invalid
            // and stays as printed.
            const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok);
            if (ok) v = d;
        }
        if (v.isValid() && !v.isNull()) t = TextoValorCusto(t, v, c.modelo.formato, e->porKg);
    });
    r.RegistraEventoTexto(QStringLiteral("eventoGetTextCustoProducao"), [e](TComponenteImpresso&, QString& t) {
        t = e->porKg ? QStringLiteral("Valor/kg") : QStringLiteral("Valor Total");
    });
    r.RegistraEventoTexto(QStringLiteral("eventoSuprimeZeros"), [](TComponenteImpresso&, QString& t) {
        if (t.trimmed() == QLatin1String("0,00 %")) t.clear();
    });
    r.RegistraEventoTexto(QStringLiteral("eventoSumarioRelCustoProducao"), [e](TComponenteImpresso&, QString& t) {
        t = SumarioPesoCustoProducao(e->opcaoPesoVisivel, e->opcaoPeso, ContextoGranja.Termo(3).plural, ContextoGranja.Termo(2).plural);
    });
    r.RegistraEventoTexto(QStringLiteral("eventoChecaRateioRelCustoProducao"), [e](TComponenteImpresso&, QString& t) {
        // The text itself is left alone; this only notes that a mark was printed. It works because
        // the marked rows are printed before the summary that reads the flag.
        if (t == QLatin1String("*")) e->rateioPendente = true;
    });
    r.RegistraEventoTexto(QStringLiteral("eventoSumarioRelCustoProducaoTextoRateio"),
                          [e](TComponenteImpresso&, QString& t) { t = e->rateioPendente ? TextoRateioPendente() : QString(); });
    r.RegistraEvento(QStringLiteral("eventoPosicionaFasesRelCustoProducao"), [e](TComponenteImpresso& c) {
        // The Tag, 1 to 6, says which phase the component belongs to; a component with another Tag
        // keeps the place the template gave it.
        const int k = c.Tag();
        if (k < 1 || k > 6) return;
        const TColunaFaseCusto col = ColunasFasesCusto(e->fases)[k - 1];
        c.visivel = col.visivel;
        // A hidden phase has zero position and width in the result, so the geometry is left
        // untouched.
        if (!col.visivel) return;
        c.esquerda = col.esquerda;
        c.largura = col.largura;
    });
    r.RegistraEvento(QStringLiteral("eventoPintaLucroRelatorioCusto"), pintaLucro);
}

// Reads the page, validates the period, recomputes the costs, generates the statement into qyGeral
// and prints it. The order matters: nothing is stored in the window or recomputed until the input
// is accepted, and the generation needs current costs.
void ImprimeCustoProducao(TfmrRelManejo& j) {
    auto* agrup = achado<TvdRadioGroup>(j, "rgAgrupamentoCustoProducao");
    auto* tipo = achado<TvdRadioGroup>(j, "rgTipoCustoProducao");
    auto* tipoValor = achado<TvdRadioGroup>(j, "rgTipoValorDeCusto");
    auto* visao = achado<TvdComboBox>(j, "cbVisaoPeriodo");
    auto* inicio = achado<TvdDate>(j, "edInicioCusto");
    auto* fim = achado<TvdDate>(j, "edFimCusto");
    // 1
    const int agrupamento = agrup ? qMax(0, agrup->ItemIndex()) : 0;
    const QChar letra = LetraAgrupamentoCusto(agrupamento, visao ? qMax(0, visao->currentIndex()) : 0);
    const QChar letraTipo = LetraTipoCusto(tipo ? tipo->ItemIndex() : 0);
    // 2
    QDate di, df;
    // Grouping by period takes a whole year from its own field; the other groupings take the two
    // dates. This matches what rgAgrupamentoCustoProducaoClick shows.
    if (agrupamento == 2) {
        const QString ano = j.edAnoCusto ? j.edAnoCusto->text().trimmed() : QString();
        if (ano.size() != 4) {
            if (j.edAnoCusto) j.edAnoCusto->setFocus();
            MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {QStringLiteral("Ano")});
            throw EAbortSilencioso();
        }
        const auto p = PeriodoAnoCustoProducao(ano.toInt(), DataReferencia());
        di = p.first;
        df = p.second;
    } else {
        di = inicio ? inicio->GetData() : QDate();
        df = fim ? fim->GetData() : QDate();
        // the statement needs both ends of its period
        if (!di.isValid() || !df.isValid()) {
            // Focus goes to the first date that is missing, the start before the end.
            TvdDate* vazia = !di.isValid() ? inicio : fim;
            if (vazia) vazia->setFocus();
            MensagemErro(QStringLiteral("O campo \"%p\" é obrigatório."), {Traduz(QStringLiteral("Período"))});
            throw EAbortSilencioso();
        }
    }
    // 3
    ValidaPeriodoDatas(di, df, inicio);
    j.InicioCustoProducao = di;
    j.FimCustoProducao = df;
    // 4
    RecalculaCustosRelManejo(j, true);
    // 5
    auto e = std::make_shared<TEstadoCusto>();
    e->opcaoPesoVisivel = j.rgCustoOpcao && !j.rgCustoOpcao->isHidden();
    // The 3 is neither of the page's options; it goes to the generation and makes
    // SumarioPesoCustoProducao print nothing.
    e->opcaoPeso = e->opcaoPesoVisivel ? j.rgCustoOpcao->ItemIndex() : 3;
    // The general statement is in totals only. Its page hides the value choice, so a "Valor/kg"
    // left selected from another grouping must not count.
    e->porKg = agrupamento != 0 && tipoValor && tipoValor->ItemIndex() == 1;
    const TGlobaisGranja& g = ContextoGranja;
    const auto s = [](const QString& f) { return f.trimmed() == QLatin1String("S"); };
    // The order must match the Tags of the templates' phase components, because ColunasFasesCusto
    // goes by index.
    e->fases = {s(g.flReproducao), s(g.flMaternidade), s(g.flPreCreche), s(g.flCreche), s(g.flRecria), s(g.flTerminacao)};
    if (j.moTaxaRetorno) j.moTaxaRetorno->setText(QStringLiteral("0,00"));
    // 6
    TProgressoRelManejo progresso(j, 40);
    // A false result ends the print silently, before a template is opened.
    if (!TmrSQLCustoProducao::GeraCustoProducao(*j.qyGeral, *j.qyAux, di, df, letraTipo, letra, e->opcaoPeso, e->porKg ? 1 : 0,
                                                progresso.Dados()))
        throw EAbortSilencioso();
    progresso.Encerra();
    // 7
    j.Base().ImprimeDataSet(ConjuntoDaConsulta(*j.qyGeral), ModeloCustoProducao(letra), [e](TRelatorio& r) {
        // Cleared for each report that is set up, so that the footnote depends only on the marks
        // this one prints.
        e->rateioPendente = false;
        registraEventosCusto(r, e);
    });
}

// ---------------------------------------------------------------- the cost page's controls

TvdRadioGroup* grupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens) {
    // A group already on the page is returned unchanged, with its items and selection; only a new
    // one gets the first item selected.
    if (auto* r = pai->findChild<TvdRadioGroup*>(QLatin1String(nome))) return r;
    auto* r = new TvdRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetCaption(titulo);
    r->SetItems(itens);
    r->SetItemIndex(0);
    // Room for the caption plus 20 for each item: three items give 82.
    r->setMinimumHeight(22 + 20 * int(itens.size()));
    if (pai->layout()) pai->layout()->addWidget(r);
    return r;
}

// The parent must already have a layout, since the date is appended to it without a test.
TvdDate* data(QWidget* pai, const char* nome) {
    auto* d = new TvdDate(pai);
    d->setObjectName(QLatin1String(nome));
    d->setMaximumWidth(110);
    pai->layout()->addWidget(d);
    return d;
}

// Makes the page fit the chosen grouping: 0 general, 1 by phase, 2 by period. It hides and
// disables controls without clearing them, which is why ImprimeCustoProducao checks the grouping
// again before using their values.
void rgAgrupamentoCustoProducaoClick(TfmrRelManejo& j) {
    auto* agrup = achado<TvdRadioGroup>(j, "rgAgrupamentoCustoProducao");
    const int a = agrup ? agrup->ItemIndex() : 0;
    if (auto* v = achado<TvdRadioGroup>(j, "rgTipoValorDeCusto")) v->setVisible(a == 1 || a == 2);
    // The date pair and the year panel exclude each other; exactly one applies to a grouping.
    if (auto* p = achado<QWidget>(j, "pnPeriodoCusto")) p->setVisible(a != 2);
    if (auto* p = achado<QWidget>(j, "pnAnoCusto")) p->setVisible(a == 2);
    if (auto* c = achado<TvdComboBox>(j, "cbVisaoPeriodo")) {
        c->setEnabled(a == 2);
        // A list with nothing selected is moved to its first view, monthly, when the period
        // grouping is chosen.
        if (a == 2 && c->currentIndex() < 0) c->setCurrentIndex(0);
    }
}

void criaControlesCusto(TfmrRelManejo& j) {
    QWidget* p = achado<QWidget>(j, "tabCustoProducao");
    // Does nothing without the tab or its layout; finding the grouping control means the page was
    // already built, so a second call adds no duplicates.
    if (!p || !p->layout() || p->findChild<QWidget*>(QStringLiteral("rgAgrupamentoCustoProducao"))) return;
    auto* agrup = grupo(p, "rgAgrupamentoCustoProducao", QStringLiteral(" Cu&sto de produção "),
                        {QStringLiteral("Geral"), QStringLiteral("Por fase"), QStringLiteral("Por período")});
    grupo(p, "rgTipoCustoProducao", QStringLiteral(" Selecione o tipo de relatório "), {QStringLiteral("Resumido"), QStringLiteral("Completo")});
    grupo(p, "rgTipoValorDeCusto", QStringLiteral(" Selecione o tipo de dado que você deseja visualizar "),
          {QStringLiteral("Valor Total"), QStringLiteral("Valor/kg")});
    auto* periodo = new QWidget(p);
    periodo->setObjectName(QStringLiteral("pnPeriodoCusto"));
    auto* l = new QHBoxLayout(periodo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(Traduz(QStringLiteral(" Defina o período ")), periodo));
    // from the first of the year to today, as a user usually asks
    const QDate hoje = DataReferencia();
    data(periodo, "edInicioCusto")->SetData(QDate(hoje.year(), 1, 1));
    l->addWidget(new QLabel(Traduz(QStringLiteral("até")), periodo));
    data(periodo, "edFimCusto")->SetData(hoje);
    l->addStretch();
    p->layout()->addWidget(periodo);
    // Only a panel of the year field's own is renamed and later shown or hidden; if the field sat
    // directly on the tab, hiding its parent would hide the whole page.
    if (j.edAnoCusto && j.edAnoCusto->parentWidget() != p) {
        QWidget* ano = j.edAnoCusto->parentWidget();
        ano->setObjectName(QStringLiteral("pnAnoCusto"));
        auto* visao = new TvdComboBox(ano);
        visao->setObjectName(QStringLiteral("cbVisaoPeriodo"));  // filled with the other period lists
        // Inserted before the panel's last layout item, which stays last: with three items the
        // list goes in at index 2.
        if (auto* la = qobject_cast<QBoxLayout*>(ano->layout())) la->insertWidget(la->count() - 1, visao);
    }
    // The window is the connection's context object, so Qt drops the connection when the window
    // goes and the captured reference is not used afterwards.
    QObject::connect(agrup, &TvdRadioGroup::Alterado, &j, [&j] { rgAgrupamentoCustoProducaoClick(j); });
    // Called once by hand, because the initial selection was made before the signal was connected.
    rgAgrupamentoCustoProducaoClick(j);
}

}  // namespace

// Builds the cost page, then registers each launcher under the name it is called by. The callbacks
// hold a reference to the window, so they must not outlive it. The closed-lot launchers are
// registered from here as well.
void RegistraLancadoresLotes(TfmrRelManejo& j) {
    criaControlesCusto(j);
    j.RegistraLancador(QStringLiteral("ImprimeFichaLote"), [&j](const TChamadaRelatorio& c) {
        // A phase given as the first argument wins; without arguments the window's current phase
        // is used.
        ImprimeFichaLote(j, c.argumentos.isEmpty() ? j.CodigoFase() : c.argumentos.first().toInt());
    });
    j.RegistraLancador(QStringLiteral("ImprimeFichaLoteDesmameSegregado"),
                       [&j](const TChamadaRelatorio&) { ImprimeFichaLoteDesmameSegregado(j); });
    j.RegistraLancador(QStringLiteral("ImprimeHistoricoLote"), [&j](const TChamadaRelatorio&) { ImprimeHistoricoLote(j); });
    j.RegistraLancador(QStringLiteral("ImprimeCustoProducao"), [&j](const TChamadaRelatorio&) { ImprimeCustoProducao(j); });
    RegistraLancadoresLotesFechados(j);
}

// The lot card opened by a lot link paints its profit as the launched card does.
void PintaLucroRelatorioCusto(TComponenteImpresso& c) { pintaLucro(c); }
