// The launchers of the global sales report and the feed change map of the report centre, and
// the controls of their pages (found by name first, so a page that already has one keeps it).
#include "reports/centre/LancadoresVendas.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLMapaRacao.h"
#include "data/reports/mrSQLVendaGlobal.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "reports/centre/ControlesPaginaRelManejo.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/herd/PresetsPesquisa.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

// ---------------------------------------------------------------- rules without a window

QString ModeloVendaGlobal(int tipo, int agrupamento) {
    static const char* const modelos[2][2] = {{"mrVendaGlobalCompletoFase.rtm", "mrVendaGlobalCompletoComprador.rtm"},
                                              {"mrVendaGlobalResumidoFase.rtm", "mrVendaGlobalResumidoComprador.rtm"}};
    // Only the value 1 picks the second row or column; any other number, negatives included, falls
    // to 0, so the index stays inside the table. Type 1 with grouping 0 gives
    // mrVendaGlobalResumidoFase.rtm, type 7 with grouping 1 gives
    // mrVendaGlobalCompletoComprador.rtm.
    return QString::fromLatin1(modelos[tipo == 1 ? 1 : 0][agrupamento == 1 ? 1 : 0]);
}

// The numbers are the positions of the captions in rgMapaRacaoOrdenacao (0 date, 1 ration, 2 lot),
// so reordering those captions means changing these cases too. A number outside 0 to 2 prints by
// date.
QString ModeloMapaRacao(int ordem) {
    switch (ordem) {
    case 1: return QStringLiteral("mrMapaRacaoPorRacao.rtm");
    case 2: return QStringLiteral("mrMapaRacaoPorLote.rtm");
    default: return QStringLiteral("mrMapaRacaoPorData.rtm");
    }
}

namespace {
// A printed number as a value: the farm's way ("1.234,5") or plain ("1234.5").
double numeroImpresso(const QString& texto, bool& ok) {
    const QString t = texto.trimmed();
    ok = false;
    if (t.isEmpty()) return 0;
    // The Brazilian reading has to come first: "1.234" is valid in both notations and must give
    // 1234, not 1.234. "1234.5" fails here, as its point is not a thousands separator, and is then
    // read by the plain locale.
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok) v = QLocale::c().toDouble(t, &ok);
    // The locales also accept texts such as "inf" and "nan"; these are refused here so that they
    // never enter the division.
    ok = ok && std::isfinite(v);
    return ok ? v : 0;
}
}  // namespace

// Works on the texts already printed. "1.500,0" over "20" gives "75,0". A divisor that is empty,
// unreadable, zero or negative gives a bare "0", while an unreadable sum over a good divisor gives
// "0,0".
QString IdadeMediaComprador(const QString& soma, const QString& divisor) {
    bool okSoma = false, okDivisor = false;
    const double s = numeroImpresso(soma, okSoma), d = numeroImpresso(divisor, okDivisor);
    if (!okDivisor || d <= 0) return QStringLiteral("0");
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(okSoma ? s / d : 0.0, 'f', 1);
}

// The names come from the same two functions the launchers use, so the list follows any renamed
// template. It holds four sales templates (two types by two groupings) and three feed map ones; a
// new option in those radio groups needs its number added to the loops.
QList<TModeloRelManejo> ModelosVendas() {
    QList<TModeloRelManejo> r;
    for (int tipo : {0, 1})
        for (int grupo : {0, 1}) r << TModeloRelManejo{ModeloVendaGlobal(tipo, grupo), {QStringLiteral("ppGeral")}};
    for (int ordem : {0, 1, 2}) r << TModeloRelManejo{ModeloMapaRacao(ordem), {QStringLiteral("ppGeral")}};
    return r;
}

// These names must match, letter for letter, the ones ImprimeVendaGlobal registers on the report.
QStringList EventosLancadoresVendas() {
    return {QStringLiteral("eventoMostraQtdRelVendas"), QStringLiteral("eventoCalculaIdadeMediaComprador")};
}

// ---------------------------------------------------------------- the pages' controls

namespace {

// Gives null when the window has no child of that name, which criaControles tests before adding
// anything to a page.
QWidget* pagina(TfmrRelManejo& j, const char* nome) { return j.findChild<QWidget*>(QLatin1String(nome)); }

using PaginaRelManejo::achado;
using PaginaRelManejo::grupo;
using PaginaRelManejo::linha;
using PaginaRelManejo::poe;

TvdCheckBox* marca(QWidget* pai, const char* nome, const QString& texto) {
    if (auto* c = achado<TvdCheckBox>(pai, nome)) return c;
    auto* c = new TvdCheckBox(texto, pai);
    c->setObjectName(QLatin1String(nome));
    c->setMinimumHeight(18);
    poe(pai, c);
    return c;
}

// The start field stands for the pair: when the page already has it, nothing is added and the
// default dates given here are not applied.
void periodo(QWidget* pai, const QString& titulo, const char* nomeI, const char* nomeF, const QDate& inicio = {}, const QDate& fim = {}) {
    if (achado<TvdDate>(pai, nomeI)) return;
    auto* g = new QGroupBox(titulo, pai);
    new QVBoxLayout(g);
    poe(pai, g);
    QWidget* l = linha(g);
    for (const char* nome : {nomeI, nomeF}) {
        auto* d = new TvdDate(l);
        d->setObjectName(QLatin1String(nome));
        d->setMaximumWidth(110);
        // This compares pointers, not text, which works because the loop walks the very two
        // pointers received. The start date goes to the first field and the end date to the
        // second.
        d->SetData(nome == nomeI ? inicio : fim);
        l->layout()->addWidget(d);
        if (nome == nomeI) l->layout()->addWidget(new QLabel(Traduz(QStringLiteral("até")), l));
    }
    // The cast relies on linha giving a row with a horizontal layout. The stretch at the end keeps
    // the two dates together on the left.
    static_cast<QHBoxLayout*>(l->layout())->addStretch();
}

// A look-up row whose search takes `preset` when it is made.
TvdSearch* pesquisa(QWidget* pai, const char* nome, const QString& legenda, const TPresetPesquisa& preset) {
    // The preset is captured by reference, so the callback is good only during this call; kept for
    // later, it would point to a local of criaControles that is gone.
    return PaginaRelManejo::pesquisa(pai, nome, legenda, [&preset](TvdSearch* s) { AplicaPresetPesquisa(s, preset); });
}

void criaControles(TfmrRelManejo& j) {
    if (QWidget* p = pagina(j, "tabVendaGlobal")) {
        // the last twelve whole months, as the performance pages
        const QDate hoje = DataReferencia();
        // Stepping back one day from the first of the current month gives the last day of the
        // previous one, whatever its length. With 15 March 2024 as reference, the period runs from
        // 1 March 2023 to 29 February 2024.
        const QDate fim = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
        periodo(p, Traduz(QStringLiteral(" Período ")), "dtInicialVG", "dtFinalVG", QDate(fim.year(), fim.month(), 1).addMonths(-11), fim);
        TPresetPesquisa lote;
        ConfiguraPesquisaLote(lote);
        pesquisa(p, "seLoteVG", Traduz(QStringLiteral("Lote")), lote);
        PaginaRelManejo::configuraComprador(PaginaRelManejo::pesquisa(p, "seCompradorVG", Traduz(QStringLiteral("Comprador"))));
        // The position of each caption is the number the query receives as its ordering, so the
        // captions cannot be reordered on their own.
        grupo(p, "rgOrdemVG", Traduz(QStringLiteral(" &Ordenar relatório por ")),
              {Traduz(QStringLiteral("Data")), Traduz(QStringLiteral("Brinco/Lote")), Traduz(QStringLiteral("Comprador")),
               Traduz(QStringLiteral("Tipo de venda"))});
        // Caption positions here and in the type group below are the column and row that
        // ModeloVendaGlobal looks up: 0 phase, 1 buyer; 0 complete, 1 summary.
        grupo(p, "rgGrupoVG", Traduz(QStringLiteral("Selecione como você deseja agrupar as  informações")),
              {Traduz(QStringLiteral("Por fase")), Traduz(QStringLiteral("Por comprador"))});
        grupo(p, "rgTipoVG", Traduz(QStringLiteral("Selecione o tipo de relatório")),
              {Traduz(QStringLiteral("Completo")), Traduz(QStringLiteral("Resumido"))});
        marca(p, "cbLeitoesVG", Traduz(QStringLiteral("Listar também as vendas dos leitões desclassificados")));
        marca(p, "cbMorteAproveitavelVG", Traduz(QStringLiteral("Listar também as mortes aproveitáveis")));
    }
    if (QWidget* p = pagina(j, "tabMapaRacao")) {
        // No default dates are passed, so both fields are given a null date, unlike the sales
        // page.
        periodo(p, Traduz(QStringLiteral(" Defina o período para previsão ")), "daInicialMapaRacao", "daFinalMapaRacao");
        grupo(p, "rgMapaRacaoOrdenacao", Traduz(QStringLiteral(" &Ordenar relatório por ")),
              {Traduz(QStringLiteral("Data")), Traduz(QStringLiteral("Ração")), Traduz(QStringLiteral("Lote"))});
        TPresetPesquisa racao;
        ConfiguraPesquisaRacao(racao, QString(), nullptr);
        racao.vdFormName.clear();  // only the schedule's rations are offered
        TvdSearch* s = pesquisa(p, "seRacaoMapaRacao", Traduz(QStringLiteral("Ração")), racao);
        // Cleared before the schedule's query is written, so that nothing the preset may have left
        // gets mixed with it. This must stay after pesquisa, which applies the preset.
        s->Config.vdSQL.clear();
        TmrSQLMapaRacao::RetornaRacoesPlanilhaTrabalho(s->Config.vdSQL);
        auto* nota = new QLabel(Traduz(QStringLiteral("* Só podem ser filtradas rações que fazem parte da lista de tarefas")), p);
        nota->setObjectName(QStringLiteral("lbNotaRacaoMapaRacao"));
        poe(p, nota);
    }
}

// A page without the box counts as unticked.
bool marcado(QWidget* p, const char* nome) {
    auto* c = achado<TvdCheckBox>(p, nome);
    return c && c->Checked();
}
// A group with no option chosen (index -1) or missing from the page counts as its first option, so
// callers always get 0 or more.
int indice(QWidget* p, const char* nome) {
    auto* r = achado<TvdRadioGroup>(p, nome);
    return r ? qMax(0, r->ItemIndex()) : 0;
}
// A missing field gives a null date, the same type of value callers would pass on for an unset
// bound.
QDate dataDe(QWidget* p, const char* nome) {
    auto* d = achado<TvdDate>(p, nome);
    return d ? d->GetData() : QDate();
}
// The field name tells which column of the chosen record is wanted; a page without the look-up
// gives an empty code.
QString codigo(QWidget* p, const char* nome, const char* campo) {
    auto* s = achado<TvdSearch>(p, nome);
    return s ? CodigoEscolhido(s, campo) : QString();
}

std::shared_ptr<const IConjuntoDados> dados(TvdQuery* q) { return ConjuntoDaConsulta(*q); }

void ImprimeVendaGlobal(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabVendaGlobal");
    // 1: a phase box counts only where the farm shows it
    bool algumaFase = false;
    // isHidden looks at the box's own state. isVisible would also be false for a box whose page or
    // window is not on screen, and would discard valid choices.
    for (TvdCheckBox* c : {j.ckReproducaoVG, j.ckMaternidadeVG, j.ckPreCrecheVG, j.ckCrecheVG, j.ckRecriaVG, j.ckTerminacaoVG})
        algumaFase = algumaFase || (c && !c->isHidden() && c->Checked());
    if (!algumaFase) {
        MensagemErro(QStringLiteral("Selecione os estoques que você deseja verificar."));
        // Thrown after the message has been shown, it leaves the launcher before the query is
        // built or anything is printed.
        throw EAbortSilencioso();
    }
    TParametrosVendaGlobal v;
    v.reprodutores = j.ckReproducaoVG->Checked();
    v.matrizes = j.ckMaternidadeVG->Checked();
    v.preCreche = j.ckPreCrecheVG->Checked();
    v.creche = j.ckCrecheVG->Checked();
    v.recria = j.ckRecriaVG->Checked();
    v.terminacao = j.ckTerminacaoVG->Checked();
    // Type and grouping are read once into the parameters and serve both the query and the
    // template choice below, so the two cannot disagree.
    v.tipo = indice(p, "rgTipoVG");
    v.agrupamento = indice(p, "rgGrupoVG");
    v.ordem = indice(p, "rgOrdemVG");
    v.mortesAproveitaveis = marcado(p, "cbMorteAproveitavelVG");
    v.desclassificados = marcado(p, "cbLeitoesVG");
    v.hospital = j.ckHospitalVendas && j.ckHospitalVendas->Checked();
    v.comprador = codigo(p, "seCompradorVG", "cdEntidade");
    v.lote = codigo(p, "seLoteVG", "cdLote");
    v.inicio = dataDe(p, "dtInicialVG");
    v.fim = dataDe(p, "dtFinalVG");
    {
        // The inner block ends the life of this object before printing starts, and also when
        // building the query throws.
        TCursorEspera espera;  // 2
        TmrSQLVendaGlobal::GeraVendaGlobal(*j.qyGeral, v);
    }
    // The query must be ready before this call, since it is wrapped as the report's data set. The
    // handlers capture nothing from the launcher, so they do not depend on its locals. A phase
    // that does not convert to a number becomes 0 and hides the quantity.
    j.Base().ImprimeDataSet(dados(j.qyGeral), ModeloVendaGlobal(v.tipo, v.agrupamento), [](TRelatorio& r) {
        // the quantity shows for lot sales only (phases above 2)
        r.RegistraEvento(QStringLiteral("eventoMostraQtdRelVendas"),
                         [](TComponenteImpresso& c) { c.visivel = c.Valor(QStringLiteral("cdFase")).toInt() > 2; });
        r.RegistraEvento(QStringLiteral("eventoCalculaIdadeMediaComprador"), [](TComponenteImpresso& c) {
            if (c.Nome() != QLatin1String("ppLIdadeMediaComprador")) return;
            // The first text is the dividend and the second the divisor. They are read as printed,
            // which is why IdadeMediaComprador has to understand formatted numbers.
            c.texto = IdadeMediaComprador(c.contexto.TextoComponente(QStringLiteral("ppDBCalc11")),
                                          c.contexto.TextoComponente(QStringLiteral("ppDBCalc9")));
        });
    });
}

void ImprimeMapaRacao(TfmrRelManejo& j) {
    QWidget* p = pagina(j, "tabMapaRacao");
    // Read once for both the query's ordering and the template, as the rows must arrive in the
    // order the chosen template is made for.
    const int ordem = indice(p, "rgMapaRacaoOrdenacao");
    {
        TCursorEspera espera;
        // An empty ration code or a null date goes to the query as it is; nothing is demanded of
        // the user here.
        TmrSQLMapaRacao::GeraMapaRacao(*j.qyGeral, codigo(p, "seRacaoMapaRacao", "cdRacao"), dataDe(p, "daInicialMapaRacao"),
                                       dataDe(p, "daFinalMapaRacao"), ordem);
    }
    j.Base().ImprimeDataSet(dados(j.qyGeral), ModeloMapaRacao(ordem));
}

}  // namespace

void LeFiltrosVendas(TfmrRelManejo& j, TFiltrosRelManejo& f) {
    // The item being printed wins over the one selected in the window, which serves only when no
    // print has set a number above 0.
    const int item = j.ItemImpresso > 0 ? j.ItemImpresso : j.ItemID();
    // Items other than 78 and 85 leave the filters untouched, so values set by others remain. The
    // field names must be those given in criaControles.
    if (item == 78) {
        QWidget* p = pagina(j, "tabVendaGlobal");
        f.inicio = dataDe(p, "dtInicialVG");
        f.fim = dataDe(p, "dtFinalVG");
    } else if (item == 85) {
        QWidget* p = pagina(j, "tabMapaRacao");
        f.inicio = dataDe(p, "daInicialMapaRacao");
        f.fim = dataDe(p, "daFinalMapaRacao");
    }
}

// The controls are created first so that the launchers find them by name. The launchers hold the
// window by reference and must not outlive it; they read the choices from the page when run, not
// at registration.
void RegistraLancadoresVendas(TfmrRelManejo& j) {
    criaControles(j);
    j.RegistraLancador(QStringLiteral("ImprimeVendaGlobal"), [&j](const TChamadaRelatorio&) { ImprimeVendaGlobal(j); });
    j.RegistraLancador(QStringLiteral("ImprimeMapaRacao"), [&j](const TChamadaRelatorio&) { ImprimeMapaRacao(j); });
}
