// The report centre's template callbacks, called by name from a report they are bound into,
// with the context and the farm settings a test sets (no window).
#include "reports/centre/LancadoresRebanho2.h"
#include "reports/centre/EventosRelManejo.h"
#include "reports/centre/ModelosRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/herd/DatasRebanho.h"
#include "core/util/Cores.h"
#include "core/util/Datas.h"
#include "core/util/Sessao.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "support/NomeCaso.h"

#include <gtest/gtest.h>

namespace {

// Blue is the colour components start with in these tests, so a blue result from a goal-colour
// callback means it left the colour alone, whereas black means it chose black.
const QColor kVerde = CorTColor(32768), kVermelho = CorTColor(255), kAzul = CorTColor(16711680), kPreto(Qt::black);

// The rows a callback sees: one current row per data set.
class TContextoFalso : public IContextoImpressao {
public:
    QHash<QString, QVariantHash> linhas;  // data set (lower case) -> column -> value
    QHash<QString, QString> textos;
    // The layout pass. Tests set it to 2 to act as the second pass, where stripes, sums and
    // attempt numbers have to start again.
    int passo = 1;
    // The data set name is lower-cased before the lookup, so tests must fill linhas under
    // "ppgeral" or "ppaux"; a key in mixed case would not be found. Column names must match
    // exactly. A missing row or column gives an invalid variant.
    QVariant ValorCorrente(const QString& d, const QString& c) const override { return linhas.value(d.toLower()).value(c); }
    bool TemColuna(const QString& d, const QString& c) const override { return linhas.value(d.toLower()).contains(c); }
    QString TextoComponente(const QString& n) const override { return textos.value(n); }
    int Pagina() const override { return 1; }
    int TotalPaginas() const override { return 0; }
    int Passo() const override { return passo; }
    QString Destino() const override { return QStringLiteral("Screen"); }
    QHash<QString, int> contagens;  // data set (lower case) -> rows
    // A data set without an entry counts as 0 rows, so an absent set and an empty one look the
    // same to a callback.
    int NumLinhas(const QString& d) const override { return contagens.value(d.toLower()); }
};

// A template with an empty detail band: enough to make a report that callbacks can be bound to and
// called from by name, without printing anything.
TModeloRelatorio modeloVazio() {
    return TModeloRelatorio::LeTexto(R"({"formato": "mirel-relatorio", "versao": 1, "nome": "T", "dados": "ppGeral",
        "bandas": {"detalhe": {"nome": "bdDetalhe", "altura": 5, "componentes": []}}})",
                                     QStringLiteral("t.rtm"));
}

// The farm settings and the session's calendar, put back after each test.
class EventosRelManejo : public ::testing::Test {
protected:
    // The current settings are saved before they are replaced; the other way round, TearDown would
    // put back the blank ones. Starting from a default TGlobaisGranja makes each test depend only
    // on the settings it fills in itself.
    void SetUp() override {
        m_granja = ContextoGranja;
        m_calendario = Sessao().tipoCalendario;
        ContextoGranja = TGlobaisGranja();
        TEventosRelManejo::Registra(eventos, relatorio);
    }
    // Only the farm settings and the calendar type are put back. A test that sets the reference
    // date or the message reply has to clear it itself, as the ones below do at their end.
    void TearDown() override {
        ContextoGranja = m_granja;
        Sessao().tipoCalendario = m_calendario;
    }
    // The context the bound callbacks read when they run. It is a reference, so a test can change
    // it between two calls without registering the events again.
    TContextoRelManejo& x() { return eventos->contexto; }

    // A print event by name on a component; the component as the callback left it.
    struct TImpresso {
        QString texto;
        QColor cor;
        bool visivel;
        double esquerda;
    };
    // Calls one print event directly, with no layout around it. An unknown name is reported as a
    // failure and the component comes back as it started, so the test goes on without calling a
    // null event.
    TImpresso imprime(const QString& evento, const TComponenteModelo& m, const QString& texto = {}) {
        const TEventoImpressao* f = relatorio.Evento(evento);
        EXPECT_NE(f, nullptr) << evento.toStdString();
        TComponenteImpresso c{m, dados, QStringLiteral("ppGeral"), texto, kAzul};
        // The starting position is copied from the template by hand; callbacks move the printed
        // component and leave the template as it is, so one model can serve several calls.
        c.esquerda = m.esquerda;
        if (f) (*f)(c);
        return {c.texto, c.corFonte, c.visivel, c.esquerda};
    }
    // Short form for title and filter events, which need no component properties. The text starts
    // empty, so an empty result means that nothing was written.
    QString imprime(const QString& evento) { return imprime(evento, TComponenteModelo()).texto; }
    // A text event by name: the text and colour it leaves (blue before it runs).
    std::pair<QString, QColor> texto(const QString& evento, const QString& t, int tag = 0, const QString& conjunto = "ppGeral") {
        // Text events are kept apart from print events and have their own lookup; a name bound as
        // one kind has to be asked for as that kind.
        const TEventoTexto* f = relatorio.EventoTexto(evento);
        EXPECT_NE(f, nullptr) << evento.toStdString();
        TComponenteModelo m;
        m.tag = tag;
        TComponenteImpresso c{m, dados, conjunto, t, kAzul};
        // The event receives the text twice: in the component, and in this copy, which it may
        // rewrite. The result is read from the copy.
        QString r = t;
        if (f) (*f)(c, r);
        return {r, c.corFonte};
    }

    // Googletest builds a new fixture for each test, so stripes, weighted sums and attempt
    // counters kept by this object begin afresh every time.
    std::shared_ptr<TEventosRelManejo> eventos = std::make_shared<TEventosRelManejo>();
    TRelatorio relatorio{modeloVazio()};
    TContextoFalso dados;

private:
    TGlobaisGranja m_granja;
    QChar m_calendario;
};

// ---------------------------------------------------------------- titles

struct CasoTitulo {
    // Turned into the parameter's test name by NomeCaso. Googletest needs those names to be unique
    // within a suite, so two cases must not share one.
    const char* nome;
    int item;
    int tipo;
    const char* agrupamento;
    const char* hiperlink;
    const char* esperado;
};
class TitulosRelManejo : public EventosRelManejo, public ::testing::WithParamInterface<CasoTitulo> {};

TEST_P(TitulosRelManejo, CompletaOTituloDoItem) {
    const CasoTitulo& c = GetParam();
    x().item = c.item;
    // A fixed item title, so whatever follows it in the result was added by the callback.
    x().tituloItem = QStringLiteral("Relatório");
    x().filtros.tipoRelatorio = c.tipo;
    x().filtros.agrupamentoCobertas = QString::fromUtf8(c.agrupamento);
    x().TituloHiperlink = QString::fromUtf8(c.hiperlink);
    EXPECT_EQ(imprime(QStringLiteral("eventoGetTituloRelatorio")), QString::fromUtf8(c.esperado));
}

// The item decides the addition. Item 12 takes its grouping text; 31 and 64 take the phase name,
// from tens 3 and 6; 32, 52 and 62 follow the report type, where 2 adds "Saldos", 1 adds
// "Completo" and 0 adds nothing. Item 4 joins its word with a space instead of a dash, and a link
// title replaces everything.
INSTANTIATE_TEST_SUITE_P(
    Itens, TitulosRelManejo,
    ::testing::Values(CasoTitulo{"cobertas por grupo", 12, 0, "Por Grupo de Cobertura", "", "Relatório - Por Grupo de Cobertura"},
                      CasoTitulo{"ficha de lote da pre creche", 31, 0, "", "", "Relatório - Pré-Creche"},
                      CasoTitulo{"lotes fechados da terminacao", 64, 0, "", "", "Relatório - Terminação"},
                      CasoTitulo{"lotes tipo 2 saldos", 32, 2, "", "", "Relatório - Saldos"},
                      CasoTitulo{"lotes tipo 1 completo", 52, 1, "", "", "Relatório - Completo"},
                      CasoTitulo{"lotes tipo 0 sem complemento", 62, 0, "", "", "Relatório"},
                      CasoTitulo{"machos pre descartados", 4, 2, "", "", "Relatório Pré-Descartados"},
                      CasoTitulo{"item sem complemento", 5, 0, "", "", "Relatório"},
                      CasoTitulo{"hiperlink substitui tudo", 31, 0, "", "Ficha do lote 12", "Ficha do lote 12"}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

// ---------------------------------------------------------------- filters

const QString kNove(9, QLatin1Char(' '));

// The prefix is singular for one entry and plural for two, and entries are parted by the nine
// spaces of kNove. The same call also hands the text to DefineFiltroRelatorio, so one print has
// two results to check.
TEST_F(EventosRelManejo, FiltroDeUmaEntradaEFILTROEDeDuasFILTROS) {
    QStringList filtros;
    // The list is a local held by reference, so the hook is usable only within this test. It grows
    // by one for each print that has filter text.
    x().DefineFiltroRelatorio = [&](const QString& f) { filtros << f; };
    x().item = 3;
    x().filtros.raca = QStringLiteral("Landrace");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QStringLiteral("FILTRO:    Raça: Landrace"));
    x().filtros.procedencia = QStringLiteral("Granja Sul");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              QStringLiteral("FILTROS:    Raça: Landrace") + kNove + QStringLiteral("Procedência: Granja Sul"));
    // FiltroRelatorio keeps the text without its prefix; nothing filled sets nothing.
    EXPECT_EQ(filtros, (QStringList{"Raça: Landrace", "Raça: Landrace" + kNove + "Procedência: Granja Sul"}));
    // Clears every filter at once. The print gives empty text and the hook is not called, so the
    // list stays at the two earlier entries.
    x().filtros = {};
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QString());
    EXPECT_EQ(filtros.size(), 2);
}

// A selection age of 150 alone reads as "from 150 days on". Adding a first-mating age of 210
// appends a second entry, which also turns the prefix plural.
TEST_F(EventosRelManejo, FiltroDaIdadeDeSelecaoDeMarra) {
    x().item = 7;
    x().filtros.idadeSelecaoMarra = 150;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              QStringLiteral("FILTRO:    Idade de seleção de marrã: a partir de 150 dias"));
    x().filtros.idadeCoberturaMarra = 210;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              QStringLiteral("FILTROS:    Idade de seleção de marrã: a partir de 150 dias") + kNove +
                  QStringLiteral("Idade de 1ª cobertura: 210 dias"));
}

TEST_F(EventosRelManejo, GrupoDeCoberturaSubstituiOTextoAteEleNoDesempenho) {
    x().item = 13;
    TFiltrosRelManejo& f = x().filtros;
    f.inicio = QDate(2026, 1, 1);
    f.fim = QDate(2026, 6, 30);
    f.ciclo = QStringLiteral("2");
    f.raca = QStringLiteral("Duroc");
    f.procedencia = QStringLiteral("Granja Sul");
    // The period is worded by the same function the program uses, so the test pins where the
    // period stands and not its wording. The check that it is not empty keeps the comparisons
    // below meaningful.
    const QString periodo = RetornaTextoPeriodoRebanho(f.inicio, f.fim);
    ASSERT_FALSE(periodo.isEmpty());
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              "FILTROS:    " + periodo + kNove + "Ciclo: 2" + kNove + "Raça: Duroc" + kNove + "Procedência: Granja Sul");
    // The mating group joins the period with " - " and drops the cycle and breed entries written
    // before it. The origin is added afterwards and so survives, parted by the usual nine spaces.
    f.grupoCobertura = QStringLiteral("G7");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              "FILTROS:    " + periodo + " - Grupo de Cobertura: G7" + kNove + "Procedência: Granja Sul");
    // The breed counts only while its panel shows.
    f.grupoCobertura.clear();
    // The breed text is still "Duroc" here; only the visibility flag keeps it out.
    f.racaVisivel = false;
    EXPECT_FALSE(imprime(QStringLiteral("eventoGetFiltrosRelatorio")).contains("Duroc"));
}

// Printing the filters also tells the window whether to show the location search. The hook runs
// once per print, with true for the farm setting "A" and false for "N", hence the recorded pair.
TEST_F(EventosRelManejo, ListaDeMatrizesMostraABuscaDeLocalizacaoPelaGranja) {
    x().item = 2;
    x().filtros.tipoRelatorio = 3;
    x().filtros.diasDe = 30;
    x().filtros.diasAte = 60;
    QList<bool> mostrou;
    x().MostraLocalizacao = [&](bool v) { mostrou << v; };
    ContextoGranja.flLocalizacao = QStringLiteral("A");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QStringLiteral("FILTRO:    Dias de gestação: 30 - 60 dias"));
    ContextoGranja.flLocalizacao = QStringLiteral("N");
    // Only the hook's call matters here, so the text is not checked again.
    imprime(QStringLiteral("eventoGetFiltrosRelatorio"));
    EXPECT_EQ(mostrou, (QList<bool>{true, false}));
}

// With no dates the day range is printed. Filling the start date alone is enough to switch to the
// period wording, although the days are still set and the end date is null.
TEST_F(EventosRelManejo, PeriodoPorDatasOuPorDias) {
    x().item = 22;
    x().filtros.diasDe = 100;
    x().filtros.diasAte = 110;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetIntervaloDatas")), QStringLiteral("100 - 110 dias"));
    x().filtros.inicio = QDate(2026, 3, 1);
    EXPECT_EQ(imprime(QStringLiteral("eventoGetIntervaloDatas")), RetornaTextoPeriodoRebanho(QDate(2026, 3, 1), QDate()));
    x().item = 5;  // an item without a period
    EXPECT_EQ(imprime(QStringLiteral("eventoGetIntervaloDatas")), QString());
}

TEST_F(EventosRelManejo, PrevisaoPorPeriodoDizQuaisMatrizesEOParceiroDosLotesFechados) {
    x().item = 22;
    x().filtros.inicio = QDate(2026, 3, 1);
    x().filtros.fim = QDate(2026, 3, 31);
    // The same minimum of 112 days is worded by item: days of gestation for 22, age of the piglets
    // for 26. Item 44 leaves it out and names the partner instead.
    x().filtros.diasMinimos = QStringLiteral("112");
    const QString periodo = RetornaTextoPeriodoRebanho(QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(imprime(QStringLiteral("eventoGetIntervaloDatas")), periodo + ". Matrizes que terão 112 dias de gestação");
    x().item = 26;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetIntervaloDatas")), periodo + ". Matrizes com leitões que terão 112 dias de idade");
    x().item = 44;
    // The label carries a keyboard mnemonic and the partner's name ends in a space; neither the
    // ampersand nor the trailing space may reach the printed text.
    x().filtros.rotuloParceiro = QStringLiteral("&Parceiro");
    x().filtros.parceiro = QStringLiteral("Integradora Sul ");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetIntervaloDatas")), periodo + kNove + "Parceiro: Integradora Sul");
}

struct CasoSubtitulo {
    const char* nome;
    int item, tipo, grupo;
    // The period wording printed in brackets when the report is by period. Cases that fill it and
    // expect an empty subtitle show that the text alone does not bring it out.
    const char* periodo;
    const char* esperado;
};
class SubtitulosRelManejo : public EventosRelManejo, public ::testing::WithParamInterface<CasoSubtitulo> {};

TEST_P(SubtitulosRelManejo, SubtituloDoItem) {
    const CasoSubtitulo& c = GetParam();
    x().item = c.item;
    x().filtros.tipoRelatorio = c.tipo;
    x().filtros.grupoDesempenho = c.grupo;
    x().filtros.textoPeriodoDesempenho = QString::fromUtf8(c.periodo);
    EXPECT_EQ(imprime(QStringLiteral("eventoGetSubTituloRelatorio")), QString::fromUtf8(c.esperado));
}

// The meaning of the type depends on the item. For 13 and 23, type 1 compares groups, chosen by
// the group number, and type 2 prints the period text. For 43 and 73, type 1 is already the
// period. Type 0 prints nothing for 13 and 43, even with "Mensal" filled in.
INSTANTIATE_TEST_SUITE_P(
    Itens, SubtitulosRelManejo,
    ::testing::Values(CasoSubtitulo{"matrizes gestantes", 2, 3, 0, "", "Gestantes"},
                      CasoSubtitulo{"matrizes pre descartadas sem subtitulo", 2, 6, 0, "", ""},
                      CasoSubtitulo{"machos descartados", 4, 1, 0, "", "Descartados no Plantel"},
                      CasoSubtitulo{"desempenho por grupo de racas", 13, 1, 0, "", "(comparando raças)"},
                      CasoSubtitulo{"desempenho por grupo de ciclo", 23, 1, 1, "", "(por ciclo reprodutivo)"},
                      CasoSubtitulo{"desempenho por tipo de cobertura", 13, 1, 2, "", "(por tipo de cobertura)"},
                      CasoSubtitulo{"desempenho por periodo", 13, 2, 0, "Trimestral", "(Trimestral)"},
                      CasoSubtitulo{"desempenho geral sem subtitulo", 13, 0, 0, "Mensal", ""},
                      CasoSubtitulo{"desempenho da fase por periodo", 43, 1, 0, "Mensal", "(Mensal)"},
                      CasoSubtitulo{"desempenho da fase geral", 43, 0, 0, "Mensal", ""},
                      CasoSubtitulo{"geral por periodo", 73, 1, 0, "Anual", "(Anual)"}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

TEST_F(EventosRelManejo, SubtituloDosLotesPelaDataDoSaldo) {
    // Without a lot date the subtitle falls back on this reference date, 10 May; the lot date of
    // 30 April set further down takes its place.
    DefineDataReferencia(QDate(2026, 5, 10));
    x().item = 42;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetSubTituloRelatorio")), "Data: " + FormataData(false, QDate(2026, 5, 10)));
    x().filtros.dataLotes = QDate(2026, 4, 30);
    EXPECT_EQ(imprime(QStringLiteral("eventoGetSubTituloRelatorio")), "Data: " + FormataData(false, QDate(2026, 4, 30)));
    // A null date undoes the reference date, which the fixture does not restore and which would
    // otherwise reach later tests.
    DefineDataReferencia(QDate());
}

TEST_F(EventosRelManejo, FiltroDaTaxaDeRetornoNosDoisItensDoCusto) {
    // the production-cost statement answers to 74 (the tree's) and 76 alike
    for (int item : {74, 76}) {
        x().item = item;
        // The rate prints with two decimals and a comma, 7,25%. A rate of 0 counts as not filled
        // in and leaves the whole filter line empty.
        x().filtros.taxaRetorno = 7.25;
        EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QStringLiteral("FILTRO:    Taxa de retorno: 7,25%")) << item;
        x().filtros.taxaRetorno = 0;
        EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QString()) << item;
    }
}

TEST_F(EventosRelManejo, FiltroDosCiosDeMarra) {
    x().item = 9;
    TFiltrosRelManejo& f = x().filtros;
    // Only the lower age is set, which gives the open "from 150 days on" wording.
    f.idadeDe = 150;
    f.cioSelecionados = true;
    // The heat list is stored without spaces: "1,3" prints as "1, 3" under the plural label, while
    // a lone "2" takes the singular one.
    f.cios = QStringLiteral("1,3");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), "FILTROS:    Idade:a partir de 150 dias" + kNove + "Cios: 1, 3");
    f.cios = QStringLiteral("2");
    x().item = 8;  // the forecast names no age
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QStringLiteral("FILTRO:    Cio: 2"));
    // The list still holds "2", so the flag alone decides whether the entry appears.
    f.cioSelecionados = false;  // every heat: no entry
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QString());
}

TEST_F(EventosRelManejo, FiltroDaProdutividadeDeMatrizes) {
    x().item = 24;
    TFiltrosRelManejo& f = x().filtros;
    f.quantidade = 10;
    f.legendaQuantidade = QStringLiteral("melhores matrizes");
    // The ordering text begins with a capital on screen and is printed in lower case inside the
    // brackets. It forms one entry with the quantity, and the prefix expected here stays singular
    // although further parts follow.
    f.textoOrdenacao = QStringLiteral("Média de nascidos");
    f.diasDe = 2;
    f.diasAte = 5;
    f.tresOuMaisPartos = true;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              "FILTRO:    10 melhores matrizes (média de nascidos)" + kNove + "Ciclo: 2 - 5" + kNove + "3 ou mais partos");
    // The selection changes what the same two numbers mean: 2 and 5 were a range of cycles and now
    // print as days of gestation.
    f.selecao = 1;
    f.textoSelecao = QStringLiteral("Apenas as gestantes");
    f.tresOuMaisPartos = false;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              "FILTRO:    10 melhores matrizes (média de nascidos)" + kNove + "Apenas as gestantes" + kNove +
                  "Dias de gestação: 2 - 5 dias");
}

TEST_F(EventosRelManejo, FiltroDoGeralComLotesFechadosEHospital) {
    // This setting chooses the farm's word for its hospital, expected as "enfermaria" in the notes
    // below.
    ContextoGranja.flNome4 = QStringLiteral("E");
    x().item = 73;
    TFiltrosRelManejo& f = x().filtros;
    f.faseCreche = true;
    // Choice 1 on the general report brings the closed-lots note. The hospital note depends on its
    // own two flags: one for whether it is shown at all, the other for whether it says
    // "considerando" or "não considerando".
    f.opcaoMirelGeral = 1;
    f.hospitalVisivel = true;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")),
              "FILTRO:    " + QStringLiteral("  >>> Lotes fechados no período") + kNove + "(não considerando enfermaria)");
    f.opcaoMirelGeral = 0;
    f.considerarHospital = true;
    f.tipoRelatorio = 1;  // by period: no lot note
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QStringLiteral("FILTRO:    (considerando enfermaria)"));
    x().item = 43;
    f.hospitalVisivel = false;  // a farm without the single hospital: no hospital entry
    EXPECT_EQ(imprime(QStringLiteral("eventoGetFiltrosRelatorio")), QString());
}

// ---------------------------------------------------------------- report preparation callbacks

class PreparacaoRelManejo : public EventosRelManejo {
protected:
    // Runs the print event on a component of that name and tag; the component as it is left.
    TComponenteImpresso roda(const QString& evento, const QString& nome, int tag = 0, const QString& texto = {}) {
        // The printed component refers to its model, so the model has to outlive this call because
        // the component is returned. Holding each one by pointer in modelos also keeps its address
        // when the vector grows; a local model would leave the result dangling.
        modelos.push_back(std::make_unique<TComponenteModelo>());
        TComponenteModelo& m = *modelos.back();
        m.nome = nome;
        m.tag = tag;
        m.topo = 10;
        TComponenteImpresso c{m, dados, QStringLiteral("ppGeral"), texto, kAzul};
        c.topo = m.topo;
        // Looks among the print events first and then among the text events, so tests can call
        // either kind by name. A text event writes straight into the component's text here.
        if (const TEventoImpressao* f = relatorio.Evento(evento)) (*f)(c);
        else if (const TEventoTexto* t = relatorio.EventoTexto(evento)) (*t)(c, c.texto);
        else ADD_FAILURE() << evento.toStdString();
        return c;
    }
    bool banda(const QString& evento) {
        TBandaModelo b;
        // The band starts visible, so a false result can only come from the callback.
        TBandaImpressa bi{b, dados, true};
        const TEventoBanda* f = relatorio.EventoBanda(evento);
        EXPECT_NE(f, nullptr);
        if (f) (*f)(bi);
        return bi.visivel;
    }
    std::vector<std::unique_ptr<TComponenteModelo>> modelos;
};

TEST_F(PreparacaoRelManejo, ListrasAlternamPorFormaERecomecamACadaPassada) {
    // 15395562 is 0xEAEAEA, a light grey whose three channels are equal.
    const QColor cinza = CorTColor(15395562), branco(Qt::white);
    EXPECT_EQ(roda("ppShape2Print", "ppShapeLinha").corFundo, cinza);
    EXPECT_EQ(roda("ppShape2Print", "ppShapeLinha").corFundo, branco);
    EXPECT_EQ(roda("ppShape2Print", "ppShapeLinha").corFundo, cinza);
    // Three turns of the other event have gone by, so a shared turn would be white now; grey shows
    // that this event counts its own.
    EXPECT_EQ(roda("eventoGetCor", "ValorLinha", 0, "12").corFundo, cinza);  // its own turn
    // The herd-movement stripe only for its shape.
    EXPECT_FALSE(roda("ppShape6Print", "OutraForma").corFundo.isValid());
    // Still grey, the first colour: the call for the other shape coloured nothing and used up no
    // turn.
    EXPECT_EQ(roda("ppShape6Print", "ppShapeMovPlantel").corFundo, cinza);
    // After grey, white, grey the next stripe would be white. The change of pass starts the
    // pattern again, so both passes paint the same rows alike.
    dados.passo = 2;
    EXPECT_EQ(roda("ppShape2Print", "ppShapeLinha").corFundo, cinza);
}

TEST_F(PreparacaoRelManejo, MediasPonderadas) {
    // The printed texts are the callback's input, thousands point and decimal comma included:
    // 1.050,5 over 4 animals gives 262,625.
    dados.textos = {{"ppDBqtAnimais", "4"}, {"ppDBpesoTotal", "1.050,5"}};
    EXPECT_EQ(roda("eventoListagemCalculaPesoMedio", "ppLmediaPonderada", 0, "-").texto, QStringLiteral("262,625"));
    dados.textos["ppDBqtAnimais"] = "0";  // no animals: the template's text stays
    EXPECT_EQ(roda("eventoListagemCalculaPesoMedio", "ppLmediaPonderada", 0, "-").texto, QStringLiteral("-"));
    // The weaning age weighted by the piglets of each row.
    for (const auto& [idade, leitoes] : {std::pair{"21", "10"}, std::pair{"24", "5"}}) {
        // Each turn stands for one printed row and adds age times piglets: 21 × 10 + 24 × 5 = 330.
        dados.textos["ppDBTidadeDesmame"] = idade;
        dados.textos["ppDBTnuDesmamado"] = leitoes;
        roda("eventoArmazenaIdadeLeitao", "ppDBTidadeDesmame");
    }
    // The divisor is the printed total, not a count kept by the callback: 330 / 15 = 22,00. A
    // total of 0 gives a plain "0".
    dados.textos["ppDBtotDesmamados"] = "15";
    EXPECT_EQ(roda("evendoCalculaIdadeMedia", "ppLIdadeMediaLeitao").texto, QStringLiteral("22,00"));
    dados.textos["ppDBtotDesmamados"] = "0";
    EXPECT_EQ(roda("evendoCalculaIdadeMedia", "ppLIdadeMediaLeitao").texto, QStringLiteral("0"));
    // The second pass sums afresh.
    dados.passo = 2;
    // The texts still hold the last row, 24 days and 5 piglets, so a fresh sum is 120 and 120 / 5
    // = 24,00. If the first pass's 330 were kept, the result would be 90,00.
    roda("eventoArmazenaIdadeLeitao", "ppDBTidadeDesmame");
    dados.textos["ppDBtotDesmamados"] = "5";
    EXPECT_EQ(roda("evendoCalculaIdadeMedia", "ppLIdadeMediaLeitao").texto, QStringLiteral("24,00"));
    // The unit value; none for a quantity of 0.
    dados.textos["SomaQuantidade"] = "4";
    // 10 / 4 gives 2,5000, with four decimals. Unlike the average weight, which keeps the
    // template's text when it cannot divide, a zero quantity empties this one.
    dados.textos["SomaValorTotal"] = "10";
    EXPECT_EQ(roda("ValorUnitarioGetText", "SomaValorUnitario", 0, "x").texto, QStringLiteral("2,5000"));
    dados.textos["SomaQuantidade"] = "0";
    EXPECT_EQ(roda("ValorUnitarioGetText", "SomaValorUnitario", 0, "x").texto, QString());
}

// The tag ties each legend part to a section of the report. With only the nursery ticked, tag 1 is
// hidden while 3 and 7 show.
TEST_F(PreparacaoRelManejo, LegendasPorSecaoEPelasCaixas) {
    x().item = 73;
    x().filtros.legendaGeral = true;
    x().filtros.faseCreche = true;
    EXPECT_FALSE(roda("eventoMirelGeralRodapeVisivel2", "Legenda", 1).visivel);  // reproduction not ticked
    EXPECT_TRUE(roda("eventoMirelGeralRodapeVisivel2", "Legenda", 3).visivel);
    EXPECT_TRUE(roda("eventoMirelGeralRodapeVisivel2", "Legenda", 7).visivel);
    // Item 73 uses the general report's legend band; the performance band, which has its own
    // event, stays hidden for it.
    EXPECT_TRUE(banda("eventoMirelGeralRodapeVisivel"));
    EXPECT_FALSE(banda("eventoDesempenhoRodapeVisivel"));
    // The legend box cleared hides even the included sections.
    x().filtros.legendaGeral = false;
    EXPECT_FALSE(roda("eventoMirelGeralRodapeVisivel2", "Legenda", 3).visivel);
    // Items 13 and 23 follow the performance page's box.
    x().item = 13;
    // The general legend box is still cleared, so what shows now comes from the performance page's
    // box alone: tag 1 is visible and tag 2 is not.
    x().filtros.legendaDesempenho = true;
    EXPECT_TRUE(roda("eventoMirelGeralRodapeVisivel2", "Legenda", 1).visivel);
    EXPECT_FALSE(roda("eventoMirelGeralRodapeVisivel2", "Legenda", 2).visivel);
    EXPECT_TRUE(roda("eventoMirelGeralTextoVisivel", "Texto").visivel);
}

TEST_F(PreparacaoRelManejo, LotesFechadosSobemOsMarcadosEEscondemOsSaldos) {
    x().item = 44;
    x().filtros.tipoRelatorio = 0;
    EXPECT_TRUE(eventos->UsaLotesFechados());
    // In the closed-lot layout a component with tag 0 rises by 3,986 from its template position,
    // 10 to 6,014. Tag 1 stays where it is.
    EXPECT_DOUBLE_EQ(roda("eventoGetTopLotesFechados", "Col", 0).topo, 10 - 3.986);
    EXPECT_DOUBLE_EQ(roda("eventoGetTopLotesFechados", "Col", 1).topo, 10);
    EXPECT_FALSE(roda("eventoMostraSaldoInicialFinalMirelGeral", "Saldo").visivel);
    x().filtros.tipoRelatorio = 1;  // complete
    EXPECT_FALSE(eventos->UsaLotesFechados());
    EXPECT_DOUBLE_EQ(roda("eventoGetTopLotesFechados", "Col", 0).topo, 10);
    x().item = 73;
    x().filtros.tipoRelatorio = 0;
    // On item 73 the closed-lot layout follows this choice. The report type, which decides it for
    // item 44, is 0 both before and after.
    x().filtros.opcaoMirelGeral = 1;
    EXPECT_TRUE(eventos->UsaLotesFechados());
    x().filtros.opcaoMirelGeral = 0;
    EXPECT_TRUE(roda("eventoMostraSaldoInicialFinalMirelGeral", "Saldo").visivel);
}

TEST_F(PreparacaoRelManejo, PartesDaFichaDaMatrizPelasOpcoes) {
    // The state ends in a space and still has to be recognised as pregnant.
    dados.linhas["ppgeral"] = {{"EstadoReprodutivo", "Gestante "}};
    x().filtros.fichaEspacoLeitoes = true;
    EXPECT_TRUE(roda("eventoFichaMatrizEspacoLeitoes", "Espaco").visivel);
    dados.linhas["ppgeral"] = {{"EstadoReprodutivo", "Vazia"}};
    EXPECT_FALSE(roda("eventoFichaMatrizEspacoLeitoes", "Espaco").visivel);
    // Vaccination history and vaccination forecast have separate options; ticking the history
    // leaves the forecast hidden.
    x().filtros.fichaHistoricoVacinacao = true;
    EXPECT_TRUE(roda("eventoFichaMatrizVacinacao", "subVacinas").visivel);
    EXPECT_FALSE(roda("eventoFichaMatrizVacinacaoPrevisao", "subPrevisao").visivel);
    x().TituloHiperlink = QStringLiteral("Ficha");  // a linked report shows none
    EXPECT_FALSE(roda("eventoFichaMatrizVacinacao", "subVacinas").visivel);
    // An occurrence of a covered sow blue once she farrowed.
    dados.linhas["ppgeral"] = {{"dtParto", QDate(2026, 1, 2)}};
    EXPECT_EQ(roda("eventoPintaOcorrenciaMatrizesCobertas", "Oco").corFonte, kAzul);
    dados.linhas["ppgeral"] = {{"dtParto", QVariant()}};
    EXPECT_EQ(roda("eventoPintaOcorrenciaMatrizesCobertas", "Oco").corFonte, kPreto);
}

// ---------------------------------------------------------------- goal colours

struct CasoCor {
    // Made into the test name, so it has to be unique in the list.
    const char* nome;
    const char* evento;
    const char* texto;
    int tag;
    QColor esperada;
};
class CoresMetaRelManejo : public EventosRelManejo, public ::testing::WithParamInterface<CasoCor> {
protected:
    // The base set-up blanks the farm settings, so the switch, the colours and the goals must be
    // filled in after it or they would be lost.
    void SetUp() override {
        EventosRelManejo::SetUp();
        ContextoGranja.flUtilizaCorMetaMirel = QStringLiteral("S");
        ContextoGranja.CorAcimaMeta = 3;
        ContextoGranja.CorAbaixoMeta = 1;
        ContextoGranja.DefineMeta(QStringLiteral("TotalNascidoVivo_M"), 12);
        ContextoGranja.DefineMeta(QStringLiteral("peNatimorto_M"), 5);
        ContextoGranja.DefineMeta(QStringLiteral("GPD_C"), 500);
        ContextoGranja.DefineMeta(QStringLiteral("GPD_T"), 800);
        ContextoGranja.DefineMeta(QStringLiteral("IdadeSaida_C"), 63);
        ContextoGranja.DefineMeta(QStringLiteral("Conversao_C"), 1.6);
        ContextoGranja.DefineMeta(QStringLiteral("DiasGestacao_R"), 114);
    }
};

TEST_P(CoresMetaRelManejo, PintaOIndiceContraAMeta) {
    const CasoCor& c = GetParam();
    // The item matters for the days of gestation: a value below the goal is black here but
    // coloured on item 23, which has its own test.
    x().item = 13;
    EXPECT_EQ(texto(QLatin1String(c.evento), QString::fromUtf8(c.texto), c.tag).second, c.esperada);
}

// A value equal to its goal counts as reached. For stillbirths, exit age, feed conversion and days
// of gestation, being above the goal is the red side. The phase indices pick their goal by tag: 98
// reads GPD_C (500), 130 reads GPD_T (800). An unknown tag compares daily gain with -1, so 0 is
// green and -2 red. Text that is not a number goes black, while empty text keeps its starting
// blue.
INSTANTIATE_TEST_SUITE_P(
    Indices, CoresMetaRelManejo,
    ::testing::Values(
        CasoCor{"nascidos vivos acima verde", "eventoPintaIndiceNascidosVivos", "13,5", 0, kVerde},
        CasoCor{"nascidos vivos abaixo vermelho", "eventoPintaIndiceNascidosVivos", "11,9", 0, kVermelho},
        CasoCor{"nascidos vivos igual verde", "eventoPintaIndiceNascidosVivos", "12", 0, kVerde},
        CasoCor{"natimortos acima vermelho", "eventoPintaIndicePercNatimortos", "6,2", 0, kVermelho},
        CasoCor{"natimortos abaixo verde", "eventoPintaIndicePercNatimortos", "4", 0, kVerde},
        CasoCor{"tag 98 le GPD_C acima", "eventoPintaIndiceGPDFase", "520", 98, kVerde},
        CasoCor{"tag 98 le GPD_C abaixo", "eventoPintaIndiceGPDFase", "480", 98, kVermelho},
        CasoCor{"tag 130 le GPD_T", "eventoPintaIndiceGPDFase", "600", 130, kVermelho},
        CasoCor{"tag desconhecida compara com -1", "eventoPintaIndiceGPDFase", "0", 50, kVerde},
        CasoCor{"tag desconhecida abaixo de -1", "eventoPintaIndiceGPDFase", "-2", 50, kVermelho},
        CasoCor{"idade de saida sem fase fica preta", "eventoPintaIndiceIdadeSaidaFase", "-5", 50, kPreto},
        CasoCor{"idade de saida acima vermelha", "eventoPintaIndiceIdadeSaidaFase", "70", 93, kVermelho},
        CasoCor{"conversao zero fica preta", "eventoPintaIndiceConvAlimentarFase", "0,000", 100, kPreto},
        CasoCor{"conversao abaixo verde", "eventoPintaIndiceConvAlimentarFase", "1,5", 100, kVerde},
        CasoCor{"dias de gestacao abaixo fora do 23 preto", "eventoPintaIndiceDiasGestacao", "113", 0, kPreto},
        CasoCor{"dias de gestacao acima vermelho", "eventoPintaIndiceDiasGestacao", "115", 0, kVermelho},
        CasoCor{"texto nao numerico preto", "eventoPintaIndiceNascidosVivos", "n/d", 0, kPreto},
        CasoCor{"traco preto", "eventoPintaIndicePercNatimortos", " - ", 0, kPreto},
        CasoCor{"idade de saida com texto estranho preta", "eventoPintaIndiceIdadeSaidaFase", "63 d", 93, kPreto},
        CasoCor{"falsa prenhez acima vermelha", "eventoPintaIndicePercFalsaPrenhez", "3", 0, kVermelho},
        CasoCor{"fase com texto estranho preto", "eventoPintaIndicePesoSaidaFase", "12kg", 94, kPreto},
        CasoCor{"vazio nao muda a cor", "eventoPintaIndiceNascidosVivos", "", 0, kAzul}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

TEST_F(CoresMetaRelManejo, DiasDeGestacaoAbaixoNaMaternidadeTomaACorAcima) {
    x().item = 23;
    EXPECT_EQ(texto(QStringLiteral("eventoPintaIndiceDiasGestacao"), QStringLiteral("113")).second, kVerde);
}

TEST_F(CoresMetaRelManejo, AFaseDoConjuntoDoComponentePrevaleceSobreATag) {
    // Tag 98 alone would compare 600 with 500 and give green, so red shows that phase 6 decided.
    // The second half turns it round: tag 130 alone would give red against 800, and phase 4 makes
    // it green.
    dados.linhas["ppaux"]["cdFase"] = 6;  // finishing: GPD_T 800
    EXPECT_EQ(texto(QStringLiteral("eventoPintaIndiceGPDFase"), QStringLiteral("600"), 98, "ppAux").second, kVermelho);
    dados.linhas["ppaux"]["cdFase"] = 4;
    EXPECT_EQ(texto(QStringLiteral("eventoPintaIndiceGPDFase"), QStringLiteral("600"), 130, "ppAux").second, kVerde);
}

// The performance values: the tag chooses the index; goal rows black; zeros and blanks as " - ".
TEST_F(CoresMetaRelManejo, DespachanteDoDesempenhoPelaTag) {
    struct Caso {
        const char* ordem;
        int tag;
        const char* texto;
        const char* mostrado;
        QColor cor;
    };
    // Tag 35 checks live births against 12, tag 37 checks 6 against the goal of 5, and tag 98
    // checks daily gain against 500. A zero prints as a dash yet is red, since its colour still
    // comes from the number. A blank also prints as a dash but has no number and stays blue, as
    // does the unknown tag 999.
    for (const Caso& k : {Caso{"1", 35, "11,5", "11,5", kVermelho}, Caso{"1", 35, "12,5", "12,5", kVerde},
                          Caso{"1", 37, "6", "6", kVermelho}, Caso{"1", 98, "480", "480", kVermelho},
                          Caso{"0", 35, "11,5", "11,5", kPreto}, Caso{"1", 35, "0,000", " - ", kVermelho},
                          Caso{"1", 35, "", " - ", kAzul}, Caso{"1", 35, "0", " - ", kVermelho},
                          Caso{"1", 35, "0,00", " - ", kVermelho}, Caso{"1", 999, "5", "5", kAzul},
                          Caso{"1", 35, "n/d", "n/d", kPreto}}) {
        // Order "0" marks the row that holds the goals themselves, which is not coloured against
        // them.
        dados.linhas["ppgeral"]["ordem"] = QLatin1String(k.ordem);
        const auto [t, cor] = texto(QStringLiteral("eventoPintaIndiceDesempenho"), QString::fromUtf8(k.texto), k.tag);
        EXPECT_EQ(t, QString::fromUtf8(k.mostrado)) << k.tag << " " << k.texto;
        EXPECT_EQ(cor, k.cor) << k.tag << " " << k.texto << " ordem " << k.ordem;
    }
}

TEST_F(EventosRelManejo, PercentuaisDoMapaDaMaternidade) {
    // The base is 2 + 1 + 17 = 20. The count of -3 is skipped; adding it in would give 17.
    dados.textos = {{"SubTotalNatimortos", "2"}, {"SubTotalMumificados", "1"}, {"SubTotalMortosAoNascer", "-3"},
                    {"TotalVivos", "17"}, {"TotalGeralVivos", "0"}};
    const TEventoTexto* f = relatorio.EventoTexto(QStringLiteral("eventoGetPercentualMapaMaternidade"));
    ASSERT_TRUE(f);
    TComponenteModelo m;
    m.campo = QStringLiteral("Natimortos");
    // Built once and used for all the calls: it refers to m, so changing m.campo below changes
    // what the event sees.
    TComponenteImpresso c{m, dados};
    QString t = QStringLiteral("2");
    (*f)(c, t);
    EXPECT_EQ(t, QStringLiteral("10,0"));  // 2 of 20: a count below zero is left out
    // For this field the base is the 17 live piglets alone: 1 / 17 is 5,88 and prints as 5,9.
    m.campo = QStringLiteral("Mortos");  // over the live piglets only
    t = QStringLiteral("1");
    (*f)(c, t);
    EXPECT_EQ(t, QStringLiteral("5,9"));
    // A total of zero is taken as one.
    t = QStringLiteral("3");
    (*relatorio.EventoTexto(QStringLiteral("eventoGetPercentualGeralMapaMaternidade")))(c, t);
    // The grand total of live piglets is 0 and is replaced by 1 to avoid dividing by zero, hence 3
    // × 100 = 300,0.
    EXPECT_EQ(t, QStringLiteral("300,0"));
}

TEST_F(CoresMetaRelManejo, ChaveDesligadaDeixaTudoPreto) {
    // With the switch off the callbacks still set the colour: the result is black, not the
    // starting blue. The values 1 and 100000 lie on both sides of the goals in use.
    ContextoGranja.flUtilizaCorMetaMirel = QStringLiteral("N");
    for (const char* e : {"eventoPintaIndiceNascidosVivos", "eventoPintaIndicePercNatimortos", "eventoPintaIndiceGPDFase"})
        for (const char* t : {"1", "100000"}) EXPECT_EQ(texto(QLatin1String(e), QLatin1String(t), 98).second, kPreto) << e << t;
}

TEST_F(CoresMetaRelManejo, EsquemaDeCoresEDestino) {
    // Scheme 2 colours the preview only; scheme 1 never; scheme 0 always.
    const auto cor = [this](int esquema, const char* destino) {
        x().esquemaCor = esquema;
        x().destino = QLatin1String(destino);
        return texto(QStringLiteral("eventoPintaIndiceNascidosVivos"), QStringLiteral("11")).second;
    };
    EXPECT_EQ(cor(2, "Screen"), kVermelho);
    EXPECT_EQ(cor(2, "Printer"), kPreto);
    EXPECT_EQ(cor(1, "Screen"), kPreto);
    EXPECT_EQ(cor(0, "Printer"), kVermelho);
    // The one goal-colour function the callbacks share, in TColor values.
    EXPECT_EQ(eventos->CorIndiceMeta(10, 32768, 11, 255), 255);
    EXPECT_EQ(eventos->CorIndiceMeta(10, 32768, 12, 255), 32768);
    // Black and white overrides both colours passed in and gives 0, which is black as a TColor.
    x().esquemaCor = 1;
    EXPECT_EQ(eventos->CorIndiceMeta(10, 32768, 11, 255), 0);
}

// ---------------------------------------------------------------- mating columns

TEST_F(EventosRelManejo, ColunasDeMontaPeloNumeroDeMontasDaGranja) {
    // Two matings leave two columns, placed at 52,5 and 80. Columns 3 and 4 are hidden, and keep
    // both their template position of 10 and their heading.
    ContextoGranja.flNuMontas = 2;
    ContextoGranja.flNome3 = QStringLiteral("R");
    TComponenteModelo m;
    m.esquerda = 10;
    struct Esperado {
        int tag;
        bool visivel;
        double esquerda;
        QString titulo;
    };
    for (const Esperado& e : {Esperado{1, true, 52.5, "Repro 1"}, Esperado{2, true, 80, "Repro 2"},
                              Esperado{3, false, 10, "Cab"}, Esperado{4, false, 10, "Cab"}}) {
        m.tag = e.tag;
        const auto r = imprime(QStringLiteral("eventoGetNomeReprodutorVisivelMonta"), m, QStringLiteral("Cab"));
        EXPECT_EQ(r.visivel, e.visivel) << e.tag;
        EXPECT_DOUBLE_EQ(r.esquerda, e.esquerda) << e.tag;
        EXPECT_EQ(r.texto, e.titulo) << e.tag;
        // The value event has to place and hide its column exactly as the heading event does, or
        // the two would not line up; it differs only in leaving the text alone.
        const auto v = imprime(QStringLiteral("eventoGetReprodutorVisivelMonta"), m, QStringLiteral("M12"));
        EXPECT_EQ(v.visivel, e.visivel) << e.tag;
        EXPECT_DOUBLE_EQ(v.esquerda, e.esquerda) << e.tag;
        EXPECT_EQ(v.texto, QStringLiteral("M12")) << e.tag;
    }
    // Employee headings keep theirs; a farm calling its boars "Macho" gets its own word.
    m.tag = 2;
    // The heading event serves more than boar columns, so text it does not replace, such as the
    // employee heading, must come through unchanged.
    EXPECT_EQ(imprime(QStringLiteral("eventoGetNomeReprodutorVisivelMonta"), m, QStringLiteral("Funcionário")).texto,
              QStringLiteral("Funcionário"));
    ContextoGranja.flNome3 = QStringLiteral("M");
    EXPECT_EQ(imprime(QStringLiteral("eventoGetNomeReprodutorVisivelMonta"), m, QStringLiteral("x")).texto, QStringLiteral("Macho 2"));
    // Four matings (and any number out of range) spread over the four positions.
    ContextoGranja.flNuMontas = 0;
    m.tag = 4;
    EXPECT_NEAR(imprime(QStringLiteral("eventoGetReprodutorVisivelMonta"), m).esquerda, 45.508 + 69.851 / 4 * 3, 1e-9);
    // Only tags 1 to 4 stand for mating columns here; tag 9 keeps its position of 10 and stays
    // visible.
    m.tag = 9;  // already placed: left alone
    const auto colocado = imprime(QStringLiteral("eventoGetReprodutorVisivelMonta"), m);
    EXPECT_TRUE(colocado.visivel);
    EXPECT_DOUBLE_EQ(colocado.esquerda, 10);
}

// ---------------------------------------------------------------- attempts

TEST_F(EventosRelManejo, TentativasPorCicloNaOrdemDasCoberturas) {
    struct Linha {
        int cobertura;
        QVariant ciclo;
        const char* maeDeLeite;
        const char* esperado;
    };
    // Feeds the rows one at a time as the current row and checks each number at once. The
    // numbering depends on the rows seen earlier, so the order of the list is part of the test.
    const auto numera = [this](const std::vector<Linha>& linhas) {
        for (const Linha& l : linhas) {
            dados.linhas["ppgeral"] = {{"cdCobertura", l.cobertura}, {"Ciclo", l.ciclo}, {"MaeDeLeite", l.maeDeLeite}};
            EXPECT_EQ(texto(QStringLiteral("eventoGetNumeroTentativasCiclo"), QStringLiteral("?")).first, QLatin1String(l.esperado))
                << l.cobertura;
        }
    };
    // Covering 10 comes twice and keeps 3/1, because a repeated row is not a new attempt. Covering
    // 11 in the same cycle is the second, and covering 12 opens cycle 4 at 1.
    numera({{10, 3, "", "3/1"}, {10, 3, "", "3/1"}, {11, 3, "", "3/2"}, {12, 4, "", "4/1"}});
    // A nurse-sow covering between two prints nothing and does not count.
    eventos->ZeraTentativas();
    numera({{20, 3, "", "3/1"}, {21, 3, "S", ""}, {22, 3, "", "3/2"}});
    // The second layout pass numbers afresh.
    dados.passo = 2;
    numera({{20, 3, "", "3/1"}, {22, 3, "", "3/2"}});
}

// ---------------------------------------------------------------- texts

TEST_F(EventosRelManejo, DataConformeCalendarioEscreveODiaCorridoForaDoGregoriano) {
    const QDate d(2026, 3, 5);
    const QString dia = QString::number(DateToDataCorrida(d));
    // Calendar G leaves the text alone. S and C replace only the leading date with its running day
    // number and keep what follows it. Text that does not begin with a date passes through.
    EXPECT_EQ(TEventosRelManejo::DataConformeCalendario("05/03/2026 Cio", QLatin1Char('G')), QStringLiteral("05/03/2026 Cio"));
    EXPECT_EQ(TEventosRelManejo::DataConformeCalendario("05/03/2026 Cio", QLatin1Char('S')), dia + " Cio");
    EXPECT_EQ(TEventosRelManejo::DataConformeCalendario("05/03/2026", QLatin1Char('C')), dia);
    EXPECT_EQ(TEventosRelManejo::DataConformeCalendario("sem data", QLatin1Char('S')), QStringLiteral("sem data"));
    // Through the callback: the session's running calendar.
    Sessao().tipoCalendario = QLatin1Char('S');
    EXPECT_EQ(texto(QStringLiteral("eventoTextDataConformeCalendario"), QStringLiteral("05/03/2026 x")).first, dia + " x");
}

TEST_F(EventosRelManejo, TarefasUmaLinhaPorTarefaEODetalheRecuado) {
    // A semicolon ends a task and a hash starts its detail, which goes on its own line indented by
    // three spaces. The last semicolon adds no empty line, and the component's former text is
    // replaced altogether.
    dados.linhas["ppaux2"]["Tarefa"] = QStringLiteral("Vacinar#Lote 3;Pesar;");
    TComponenteModelo m;
    EXPECT_EQ(imprime(QStringLiteral("eventoFormataTarefas"), m, QStringLiteral("velho")).texto,
              QStringLiteral("Vacinar\n   Lote 3\nPesar"));
}

TEST_F(EventosRelManejo, IdadeEmDias) {
    EXPECT_EQ(texto(QStringLiteral("eventoGetIdade"), QStringLiteral("12")).first, QStringLiteral("12 dias"));
    // Empty text stays empty, so a row without an age does not print a lone unit.
    EXPECT_EQ(texto(QStringLiteral("eventoGetIdade"), QStringLiteral("")).first, QString());
}

TEST_F(EventosRelManejo, MesAnoAbreviadoSoSemTraducao) {
    EXPECT_EQ(texto(QStringLiteral("eventoGetNomeMesAno"), QStringLiteral("03/24")).first, QStringLiteral("Mar/24"));
    EXPECT_EQ(texto(QStringLiteral("eventoGetNomeMesAno"), QStringLiteral("12/25")).first, QStringLiteral("Dez/25"));
    // Text that is not month/year, such as the total row's label, must pass through untouched.
    EXPECT_EQ(texto(QStringLiteral("eventoGetNomeMesAno"), QStringLiteral("Total")).first, QStringLiteral("Total"));
    x().traducao = true;
    EXPECT_EQ(texto(QStringLiteral("eventoGetNomeMesAno"), QStringLiteral("03/24")).first, QStringLiteral("03/24"));
}

TEST_F(EventosRelManejo, DataNoCalendarioDaGranjaEDataInvalidaParaORelatorio) {
    Sessao().tipoCalendario = QLatin1Char('G');
    QStringList mensagens;
    // Captures the list by reference and answers each message with 1, so no dialog is needed. The
    // reply is cleared before the test ends, because it must not outlive the list.
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        mensagens << t;
        return 1;
    });
    // -1 stands for no date and prints as nothing, without a message.
    EXPECT_EQ(texto(QStringLiteral("eventoFormataDataCalendario"), QStringLiteral("-1")).first, QString());
    // Dashes and points are both accepted between the parts of the date, and a time after the date
    // is dropped.
    EXPECT_EQ(texto(QStringLiteral("eventoFormataDataCalendario"), QStringLiteral("05-03-2026")).first,
              FormataData(true, QDate(2026, 3, 5)));
    EXPECT_EQ(texto(QStringLiteral("eventoFormataDataCalendario"), QStringLiteral("05.03.2026 10:00")).first,
              FormataData(true, QDate(2026, 3, 5)));
    EXPECT_TRUE(mensagens.isEmpty());
    // Text that is no date shows a message and then throws, so the caller stops printing.
    // EXPECT_THROW catches the exception, which lets the lines that clear the reply run.
    EXPECT_THROW(texto(QStringLiteral("eventoFormataDataCalendario"), QStringLiteral("amanhã")), EvdErro);
    DefineRespostaMensagens(nullptr);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("ERRO COM A DATA! [ amanhã ]")});
}

TEST_F(EventosRelManejo, TermosELegendas) {
    // This setting chooses the farm's word for finished pigs, and %p in the template's text is
    // where the word goes.
    ContextoGranja.flNome2 = QStringLiteral("C");
    TComponenteModelo m;
    EXPECT_EQ(imprime(QStringLiteral("eventoTrocaTextoTerminadosOuCevados"), m, QStringLiteral("Peso dos %p")).texto,
              QStringLiteral("Peso dos cevados"));
    x().fase = 6;
    EXPECT_EQ(imprime(QStringLiteral("eventoMostraLeitoesFemeaAno"), m, QStringLiteral("%p/fêmea/ano")).texto,
              QStringLiteral("cevados/fêmea/ano"));
    // The word follows the phase: phase 6 gave "cevados", phase 2 gives "leitões". With
    // reproduction switched off the component is hidden, though its text is still filled in.
    x().fase = 2;
    ContextoGranja.flReproducao = QStringLiteral("N");
    const auto r = imprime(QStringLiteral("eventoMostraLeitoesFemeaAno"), m, QStringLiteral("%p/fêmea/ano"));
    EXPECT_EQ(r.texto, QStringLiteral("leitões/fêmea/ano"));
    EXPECT_FALSE(r.visivel);
    EXPECT_EQ(texto(QStringLiteral("eventoGetLegendaMapaCobertura"), QString()).first,
              QStringList({"a = aborto", "f = falsa prenhez", "d = descarte", "m = morte", "r = repetição de cio",
                           "v = dois ou mais tipos de ocorrencia"})
                  .join(QString(15, QLatin1Char(' '))));
    EXPECT_EQ(texto(QStringLiteral("eventoListagemLactantesDataParto"), QString()).first, QStringLiteral("Data do parto **"));
    // the lot card's projected weight is named by its age, never the bare age
    EXPECT_EQ(texto(QStringLiteral("eventoGetTraducaoPesoXDias"), QStringLiteral("63")).first, QStringLiteral("Peso aos 63 dias"));
    // and printed only where the lot's weighed exits project it: an open lot of 67 days without
    // any printed "Peso aos 63 dias 0,00"
    RegistraEventosRebanho2(relatorio);
    const TEventoImpressao* mostraPeso = relatorio.Evento(QStringLiteral("eventoMostraPesoAosXDias"));
    ASSERT_NE(mostraPeso, nullptr);
    // A null weight and a weight of 0 both count as no projection and hide the line; only 31,5
    // shows it.
    for (const auto& [peso, visivel] : {std::pair{QVariant(), false}, std::pair{QVariant(0.0), false}, std::pair{QVariant(31.5), true}}) {
        dados.linhas["ppgeral"]["PesoAosXDias_PS"] = peso;
        TComponenteImpresso p{m, dados, QStringLiteral("ppGeral")};
        (*mostraPeso)(p);
        EXPECT_EQ(p.visivel, visivel) << peso.toString().toStdString();
    }
    dados.linhas["ppaux"]["flTipo"] = QStringLiteral("C");
    // The component belongs to ppAux, and its type is read from that data set: "C" names a
    // supplier and "V" a buyer.
    TComponenteImpresso c{m, dados, QStringLiteral("ppAux")};
    (*relatorio.Evento(QStringLiteral("eventoGetNomeEntidade")))(c);
    EXPECT_EQ(c.texto, QStringLiteral("Fornecedor"));
    dados.linhas["ppaux"]["flTipo"] = QStringLiteral("V");
    (*relatorio.Evento(QStringLiteral("eventoGetNomeEntidade")))(c);
    EXPECT_EQ(c.texto, QStringLiteral("Comprador"));
}

TEST_F(EventosRelManejo, PartoAtrasadoDaCoberturaEmVermelho) {
    // Fixes today at 1 June 2026. With 114 days of gestation, a covering 115 days back was due
    // yesterday and is red; one 114 days back is due today and not yet late. A recorded occurrence
    // such as an abortion keeps even a 200-day-old covering black.
    DefineDataReferencia(QDate(2026, 6, 1));
    ContextoGranja.DiasGestacao_R = 114;
    TComponenteModelo m;
    const auto cor = [&](const QDate& cobertura, const char* ocorrencia) {
        dados.linhas["ppgeral"] = {{"dtCobertura", cobertura}, {"ocorrencia", QLatin1String(ocorrencia)}};
        return imprime(QStringLiteral("eventoPintaDataPartoMatrizesCobertas"), m).cor;
    };
    EXPECT_EQ(cor(QDate(2026, 6, 1).addDays(-115), ""), kVermelho);
    EXPECT_EQ(cor(QDate(2026, 6, 1).addDays(-114), ""), kPreto);
    EXPECT_EQ(cor(QDate(2026, 6, 1).addDays(-200), "Aborto"), kPreto);
    x().esquemaCor = 1;  // black and white
    EXPECT_EQ(cor(QDate(2026, 6, 1).addDays(-200), ""), kPreto);
    // Clears the reference date, which the fixture does not look after.
    DefineDataReferencia(QDate());
}

TEST_F(EventosRelManejo, FichasDuasPorFolha) {
    TComponenteModelo m;
    m.altura = 50;
    // The footer event changes the component's height, which the shared helper does not return, so
    // the component is built here with the template's height as its start.
    const auto rodape = [&](int registros) {
        dados.linhas["ppgeral"] = {{"Registros", registros}, {"Ordem", 2}};
        TComponenteImpresso c{m, dados};
        c.altura = m.altura;
        (*relatorio.Evento(QStringLiteral("eventoGetAlturaRodapeFicha2Matrizes")))(c);
        return c.altura;
    };
    const auto linha = [&](int ordem) {
        // Overwrites only the order and keeps the record count left by the last call of rodape.
        dados.linhas["ppgeral"]["Ordem"] = ordem;
        return imprime(QStringLiteral("eventoVerificaSeLinhaFicaVisivel"), m).visivel;
    };
    x().item = 5;
    x().filtros.fichaGrupo = true;
    EXPECT_DOUBLE_EQ(rodape(2), 50);  // one card per sheet: left alone
    EXPECT_FALSE(linha(2));
    x().filtros.fichaDuasPorFolha = true;
    // The footer fills what is left of a half sheet of 126 once 2 rows of 6,35 and a fixed 38,365
    // are taken off: 126 - 51,065 = 74,935. With 20 rows nothing is left, so the height stays at
    // 50.
    EXPECT_NEAR(rodape(2), 126 - (2 * 6.35 + 38.365), 1e-9);
    EXPECT_DOUBLE_EQ(rodape(20), 50);  // a = 165.365, past the half sheet
    // With two cards per sheet the dividing line shows for the card of order 4 but not for order
    // 3. Order 2 had none while the option was off.
    EXPECT_TRUE(linha(4));
    EXPECT_FALSE(linha(3));
}

TEST_F(EventosRelManejo, DataDoEstoqueEInformacoesFinanceiras) {
    DefineDataReferencia(QDate(2026, 6, 1));
    x().item = 72;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetData")), "Data: " + FormataData(false, QDate(2026, 6, 1)));
    // The stock report prefers its own date to the reference date. Item 2, tested next, ignores
    // the stock date even though it is filled in.
    x().filtros.dataEstoque = QDate(2026, 5, 20);
    EXPECT_EQ(imprime(QStringLiteral("eventoGetData")), "Data: " + FormataData(false, QDate(2026, 5, 20)));
    x().item = 2;
    EXPECT_EQ(imprime(QStringLiteral("eventoGetData")), "Data: " + FormataData(false, QDate(2026, 6, 1)));
    DefineDataReferencia(QDate());
    x().filtros.informacoesFinanceiras = true;
    EXPECT_TRUE(imprime(QStringLiteral("eventoMostraInformacoesFinanceiras"), TComponenteModelo()).visivel);
    // The option is still on; item 83 alone hides the financial part.
    x().item = 83;
    EXPECT_FALSE(imprime(QStringLiteral("eventoMostraInformacoesFinanceiras"), TComponenteModelo()).visivel);
}

// ---------------------------------------------------------------- sections, stock total, task list

struct CasoSecao {
    const char* nome;
    TEntradaSecoes entrada;
    int tag;
    // How the component stands before the event. Where the event has to decide, most cases start
    // from the opposite of the expected result, so an event that did nothing would fail them.
    bool visivelAntes;
    bool esperado;
};
class SecoesMirelGeral : public EventosRelManejo, public ::testing::WithParamInterface<CasoSecao> {};

// The sections of "Mirel - Geral" follow the run that printed it, through DefineSecoes.
TEST_P(SecoesMirelGeral, MostraASecaoPelaTag) {
    const CasoSecao& k = GetParam();
    // The sections go through the same function that works them out from the farm type and the
    // ticked phases, so a case covers both that rule and the tag's reading of it.
    x().secoes = DefineSecoes(k.entrada);
    TComponenteModelo m;
    m.tag = k.tag;
    TComponenteImpresso c{m, dados, QStringLiteral("ppGeral")};
    c.visivel = k.visivelAntes;
    (*relatorio.Evento(QStringLiteral("eventoConfiguraFaseManejoMirelGeral")))(c);
    EXPECT_EQ(c.visivel, k.esperado);
}

// Builds the input of a general report from the farm type and short codes for the ticked phases. A
// code outside these five is ignored without notice, so a misspelt one leaves its phase unticked.
TEntradaSecoes geral(const char* sps, std::initializer_list<const char*> fases) {
    TEntradaSecoes e;
    e.tipo = QLatin1Char('G');
    e.flSPS = QLatin1String(sps);
    for (const char* f : fases) {
        // A string_view compares the characters; comparing the raw pointers with == would compare
        // addresses.
        const std::string_view n(f);
        if (n == "rep") e.reproducao = true;
        if (n == "mat") e.maternidade = true;
        if (n == "cre") e.creche = true;
        if (n == "ter") e.terminacao = true;
        if (n == "hos") e.hospital = true;
    }
    return e;
}

// Tag 3 needs one of the lot phases, such as the nursery or finishing, and tag 98 is met by
// farrowing alone. Tags 0 and 99 also depend on the farm type: with reproduction ticked, 99 shows
// on a "C" farm but not on an "H" one. Tags 4 and 5 belong to no section and keep the visibility
// they had.
INSTANTIATE_TEST_SUITE_P(
    Tags, SecoesMirelGeral,
    ::testing::Values(CasoSecao{"plantel em ciclo completo", geral("C", {}), 0, true, true},
                      CasoSecao{"sem plantel na terminacao", geral("T", {"ter"}), 0, true, false},
                      CasoSecao{"reproducao marcada", geral("C", {"rep"}), 1, false, true},
                      CasoSecao{"reproducao sem a caixa", geral("C", {"mat"}), 1, true, false},
                      CasoSecao{"maternidade marcada", geral("U", {"mat"}), 2, false, true},
                      CasoSecao{"maternidade sem a caixa", geral("U", {"rep"}), 2, true, false},
                      CasoSecao{"fase de lote pela terminacao", geral("T", {"ter"}), 3, false, true},
                      CasoSecao{"fase de lote pela creche", geral("H", {"cre"}), 3, false, true},
                      CasoSecao{"sem fase de lote", geral("C", {"rep", "mat", "hos"}), 3, true, false},
                      CasoSecao{"hospital marcado", geral("C", {"hos"}), 97, false, true},
                      CasoSecao{"hospital sem a caixa", geral("C", {"rep", "ter"}), 97, true, false},
                      CasoSecao{"resumo de matrizes pela maternidade", geral("C", {"mat"}), 98, false, true},
                      CasoSecao{"resumo de matrizes sem reproducao nem maternidade", geral("C", {"ter"}), 98, true, false},
                      CasoSecao{"resumo geral com matrizes", geral("C", {"rep"}), 99, false, true},
                      CasoSecao{"resumo geral na creche sem matrizes", geral("H", {"rep", "cre"}), 99, true, false},
                      CasoSecao{"outra tag visivel fica", geral("C", {}), 4, true, true},
                      CasoSecao{"outra tag oculta fica", geral("C", {"rep", "mat", "cre", "ter", "hos"}), 5, false, false}),
    [](const auto& i) { return NomeCaso(i.param.nome); });

TEST_F(EventosRelManejo, SecaoDeCruzamentoSoSemFiltroDeSalaEValorClicavelComoLink) {
    const QString evento = QStringLiteral("eventoMirelGeralSecaoVisivelFiltroCruzamento");
    TComponenteModelo valor, rotulo, semClique;
    // The three components separate the two conditions for a link: valor is a field with a click
    // handler, rotulo has the handler but is not a field, and semClique is a field without a
    // handler. Only the first may be dressed as a link.
    valor.tipo = semClique.tipo = TTipoComponente::Campo;
    valor.aoClicar = rotulo.aoClicar = QStringLiteral("LinkMovPlantelDrawCommandClick");
    struct TVisto {
        bool visivel, sublinhado;
        QColor cor;
    };
    // Hides the fixture's helper of the same name, because this test also needs the underline and
    // a component that belongs to ppAux.
    const auto imprime = [&](const TComponenteModelo& m) {
        TComponenteImpresso c{m, dados, QStringLiteral("ppAux"), QStringLiteral("12"), kPreto};
        (*relatorio.Evento(evento))(c);
        return TVisto{c.visivel, c.sublinhado, c.corFonte};
    };
    x().semFiltroSala = true;
    TVisto v = imprime(valor);
    EXPECT_TRUE(v.visivel);
    EXPECT_TRUE(v.sublinhado);
    EXPECT_EQ(v.cor, QColor(Qt::blue));
    for (const TComponenteModelo* m : {&rotulo, &semClique}) {  // a label, a value nobody clicks: as they were
        v = imprime(*m);
        EXPECT_TRUE(v.visivel);
        EXPECT_FALSE(v.sublinhado);
        EXPECT_EQ(v.cor, kPreto);
    }
    // The destination decides the link's look only; the component's visibility depends on the room
    // filter.
    x().destino = QStringLiteral("Printer");  // on paper a link is plain black text
    v = imprime(valor);
    EXPECT_FALSE(v.sublinhado);
    EXPECT_EQ(v.cor, kPreto);
    x().destino = QStringLiteral("Screen");
    x().semFiltroSala = false;  // a room filter hides it, link or not
    EXPECT_FALSE(imprime(valor).visivel);
    EXPECT_FALSE(imprime(rotulo).visivel);
}

struct CasoEstoque {
    const char* nome;
    // Which stock boxes are ticked. The grand total is worth showing only from two upwards, since
    // with one it would repeat that stock's own total.
    bool femeas, reprodutores, leitoes;
    bool esperado;
};
class TotalGeralEstoque : public EventosRelManejo, public ::testing::WithParamInterface<CasoEstoque> {};

TEST_P(TotalGeralEstoque, SoComDoisOuMaisEstoquesETrazOTotalDoLancador) {
    const CasoEstoque& k = GetParam();
    x().filtros.estoqueMatrizes = k.femeas;
    x().filtros.estoqueReprodutores = k.reprodutores;
    x().filtros.estoqueLeitoes = k.leitoes;
    // The count comes from the context, where the launcher leaves it. It replaces the text "0"
    // even in the cases where the component ends up hidden.
    x().totalAnimaisEstoque = 1375;
    TComponenteModelo total, rotulo;
    total.nome = QStringLiteral("lbTotalGeral");
    rotulo.nome = QStringLiteral("lbTituloTotalGeral");
    const auto t = imprime(QStringLiteral("eventoEstoqueMostraTotalGeral"), total, QStringLiteral("0"));
    EXPECT_EQ(t.visivel, k.esperado);
    EXPECT_EQ(t.texto, "1375");
    const auto r = imprime(QStringLiteral("eventoEstoqueMostraTotalGeral"), rotulo, QStringLiteral("Total geral"));
    EXPECT_EQ(r.visivel, k.esperado);
    EXPECT_EQ(r.texto, "Total geral");  // only lbTotalGeral takes the count
}

// Covers each pair, so the rule is tested as a count of ticked boxes and not as one fixed
// combination.
INSTANTIATE_TEST_SUITE_P(Caixas, TotalGeralEstoque,
                         ::testing::Values(CasoEstoque{"nenhum", false, false, false, false},
                                           CasoEstoque{"so femeas", true, false, false, false},
                                           CasoEstoque{"so leitoes", false, false, true, false},
                                           CasoEstoque{"femeas e reprodutores", true, true, false, true},
                                           CasoEstoque{"reprodutores e leitoes", false, true, true, true},
                                           CasoEstoque{"femeas e leitoes", true, false, true, true},
                                           CasoEstoque{"os tres", true, true, true, true}),
                         [](const auto& i) { return NomeCaso(i.param.nome); });

TEST_F(EventosRelManejo, TarefasDaPlanilhaSoComLinhasNoConjuntoAuxiliar) {
    const QString evento = QStringLiteral("eventoPlanilhaTrabalhoSubReportVisivel");
    EXPECT_FALSE(imprime(evento, TComponenteModelo()).visivel);  // no ppAux at all
    dados.contagens[QStringLiteral("ppaux")] = 0;
    dados.contagens[QStringLiteral("ppgeral")] = 4;  // the sheet's own rows do not count
    EXPECT_FALSE(imprime(evento, TComponenteModelo()).visivel);
    dados.contagens[QStringLiteral("ppaux")] = 1;
    EXPECT_TRUE(imprime(evento, TComponenteModelo()).visivel);

    // Through a printed report: the sub-report's place prints only when ppAux has rows.
    const TModeloRelatorio modelo = TModeloRelatorio::LeTexto(R"({"formato": "mirel-relatorio", "versao": 1, "nome": "T", "dados": "ppGeral",
        "bandas": {"detalhe": {"nome": "bdDetalhe", "altura": 5, "componentes": [
            {"tipo": "rotulo", "nome": "subTarefas", "texto": "Tarefas", "largura": 30, "altura": 5,
             "aoImprimir": "eventoPlanilhaTrabalhoSubReportVisivel"}]}}})",
                                                              QStringLiteral("t.rtm"));
    // The component is a plain label carrying the sub-report's event, which is enough to see
    // whether its place is printed.
    for (const int tarefas : {0, 2}) {
        TRelatorio r(modelo);
        auto geral = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("cdMatriz")});
        // One row in the main set prints the detail band once, so the label can appear only once
        // even with two tasks.
        geral->AdicionaLinha({7});
        auto aux = std::make_shared<TConjuntoDadosMemoria>(QStringList{QStringLiteral("nmTarefa")});
        for (int i = 0; i < tarefas; ++i) aux->AdicionaLinha({QStringLiteral("Vacinar")});
        r.DefineDados(QStringLiteral("ppGeral"), geral);
        r.DefineDados(QStringLiteral("ppAux"), aux);
        // The same callbacks object is bound to a second report here; the events then read the
        // rows of the report that calls them.
        TEventosRelManejo::Registra(eventos, r);
        int impressos = 0;
        // Adds up over all pages, each match counting as 1.
        for (const TPaginaRelatorio& p : r.Gera().paginas)
            for (const TItemPagina& i : p.itens) impressos += i.nome == QLatin1String("subTarefas");
        EXPECT_EQ(impressos, tarefas > 0 ? 1 : 0) << tarefas << " tasks";
    }
}

// ---------------------------------------------------------------- the registry

TEST_F(EventosRelManejo, OContratoDosModelosListaOsNomesDoRegistro) {
    const QStringList nomes = TEventosRelManejo::Nomes();
    // A set drops repeats, so equal sizes mean that no name is registered twice.
    EXPECT_EQ(nomes.count(), QSet<QString>(nomes.begin(), nomes.end()).count());
    for (const char* n : {"eventoGetTituloRelatorio", "eventoGetFiltrosRelatorio", "eventoPintaIndiceNascidosVivos",
                          "eventoPintaIdadeCobertura", "eventoGetNumeroTentativasCiclo"})
        EXPECT_TRUE(nomes.contains(QLatin1String(n))) << n;
    // The twenty-three index callbacks, the three gestation-loss ones and the dispatcher.
    int pinta = 0;
    // Counts by prefix, 23 + 3 + 1 = 27. A new callback whose name starts this way changes the
    // total.
    for (const QString& n : nomes) pinta += n.startsWith(QLatin1String("eventoPintaIndice"));
    EXPECT_EQ(pinta, 27);
    const QStringList contrato = EventosRegistradosRelManejo();
    // Checked in one direction only: the contract must hold each registered name but may list
    // others as well.
    for (const QString& n : nomes) EXPECT_TRUE(contrato.contains(n)) << n.toStdString();
    // Every name is bound on a report, and a launcher's own binding is kept.
    TRelatorio r(modeloVazio());
    bool proprio = false;
    // Bound before Registra on purpose. The general registration must leave a name alone when it
    // is already bound, and the flag shows which of the two callbacks ran.
    r.RegistraEvento(QStringLiteral("eventoGetTituloRelatorio"), [&](TComponenteImpresso&) { proprio = true; });
    TEventosRelManejo::Registra(eventos, r);
    // A name may be bound as a print, text or band event, so it is enough that one of the three
    // lookups finds it.
    for (const QString& n : nomes) EXPECT_TRUE(r.Evento(n) || r.EventoTexto(n) || r.EventoBanda(n)) << n.toStdString();
    TComponenteModelo m;
    TComponenteImpresso c{m, dados};
    (*r.Evento(QStringLiteral("eventoGetTituloRelatorio")))(c);
    EXPECT_TRUE(proprio);
}

}  // namespace
