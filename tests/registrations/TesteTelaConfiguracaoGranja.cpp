// "Dados da Granja" offscreen on farm 1 of the herd fixture: the calendar page (week rules, start
// weekday, calendar kind and the simulation box over a real week table) and the validation
// intervals page (rows per phase, the codes written, the refusals and the standard limits).
// With MIREL_CAPTURA set, the pages are saved as pictures in /tmp.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/herd/CalendarDates.h"
#include "core/text/Mensagem.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "registrations/MetasGranja.h"
#include "registrations/TfmrInfoGranja.h"
#include "support/RebanhoTeste.h"
#include "support/RestauraAplicacao.h"
#include "registrations/TelaInfoGranjaTeste.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanelBar.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/fmrMenu.h"

#include <QApplication>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Common base of the calendar, interval and goals tests. Each test changes farm 1 in the database
// or on the screen and then looks at three places: the controls, the saved row and the memory in
// ContextoGranja.
class TelaConfiguracaoGranja : public TTelaInfoGranjaTeste {
protected:
    void SetUp() override {
        TTelaInfoGranjaTeste::SetUp();
        // The base must be set up first, because the load reads from its database.
        carrega();
    }
    TfmrInfoGranja& abre() { return abreTela(); }
};

// ---- calendar ------------------------------------------------------------------------------------

class CalendarioGranja : public TelaConfiguracaoGranja {
protected:
    void SetUp() override {
        TelaConfiguracaoGranja::SetUp();
        // The precomputed weeks of 2021 to 2025, as the main window keeps them.
        TCalendarInfoList lista;
        lista.CarregaAnos(2021, 2025);
        // The simulation box takes its weeks from this table, so it must be filled before a page
        // is opened.
        TCalendarSqlController(c()).InsertDates(lista);
        mrSQLFirebird.RegistraTabelasTemp();  // as the program does at start
    }
    // Opens the calendar page with "today" fixed.
    TfmrInfoGranja& abreCalendario(const QDate& hoje) {
        TfmrInfoGranja& t = abre();
        // Set before the page opens, so that the simulation never depends on the day the tests
        // run.
        t.HojeCalendario = hoje;
        // The item numbers belong to a group, so the group is chosen first.
        t.EscolheGrupo(GrupoInfoGranja::ConfiguracoesSistema);
        EXPECT_TRUE(t.EscolheItem(7));
        EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabCalendario);
        return t;
    }
    // Reads one column of farm 1 back from the database, to prove that a choice on the screen was
    // saved at once.
    QString flag(const char* coluna) { return valor(QStringLiteral("SELECT %1 FROM emrEmpresa WHERE cdEmpresa = 1").arg(QLatin1String(coluna))); }
};

TEST_F(CalendarioGranja, RegraDaPrimeiraSemanaComInicioNaQuinta) {
    // 2023 starts on a Sunday; the farm starts its weeks on Thursday.
    TfmrInfoGranja& t = abreCalendario(QDate(2023, 6, 15));
    // The list counts from Sunday = 0, so Thursday is 4. The database stores the position plus
    // one, 5, and the week ends on the day before, Wednesday = 3.
    t.cbSemanaDe->setCurrentIndex(4);
    EXPECT_EQ(flag("flInicioSemana"), QStringLiteral("5"));
    EXPECT_EQ(t.cbSemanaAte->currentIndex(), 3);

    // Checks the other button first, so that choosing rbPrimeiroDia is a change whatever the farm
    // had; checking a button already checked signals nothing.
    t.rbPrimeiraSemana->setChecked(true);
    t.rbPrimeiroDia->setChecked(true);
    EXPECT_EQ(flag("flSemana1Ano"), QStringLiteral("1"));
    // The week that holds 1 January, a Sunday, began on Thursday 29 December.
    EXPECT_EQ(t.stSimPrimeira->text(), QStringLiteral("29/12/22 a 04/01/23"));

    t.rbPrimeiraSemana->setChecked(true);
    EXPECT_EQ(flag("flSemana1Ano"), QStringLiteral("D"));
    EXPECT_EQ(ContextoGranja.Flag(QStringLiteral("flSemana1Ano")), QStringLiteral("D"));
    // Under rule D week 1 is the first whole week of the year, and the first Thursday of 2023 is 5
    // January.
    EXPECT_EQ(t.stSimPrimeira->text(), QStringLiteral("05/01/23 a 11/01/23"));
    captura("infogranja_calendario");
}

// A start weekday by its list position, with the end day shown and the number stored.
struct CasoDiaSemana {
    const char* nome;
    int de;
    const char* ate;
    const char* gravado;
};
// Makes googletest print the case by name instead of dumping its bytes.
void PrintTo(const CasoDiaSemana& c, std::ostream* os) { *os << c.nome; }

class DiaInicioSemana : public CalendarioGranja, public ::testing::WithParamInterface<CasoDiaSemana> {};

TEST_P(DiaInicioSemana, AteEODiaAnteriorEGravaONumeroDoDia) {
    TfmrInfoGranja& t = abreCalendario(QDate(2023, 6, 15));
    // Any position other than the one under test will do: 3 for Sunday and 0 for the rest.
    const int outro = GetParam().de == 0 ? 3 : 0;
    t.cbSemanaDe->setCurrentIndex(outro);  // so that choosing the case's day is a change
    t.cbSemanaDe->setCurrentIndex(GetParam().de);
    EXPECT_EQ(t.cbSemanaAte->currentText(), QString::fromUtf8(GetParam().ate));
    EXPECT_EQ(flag("flInicioSemana"), QLatin1String(GetParam().gravado));
    EXPECT_EQ(ContextoGranja.Flag(QStringLiteral("flInicioSemana")), QLatin1String(GetParam().gravado));
}

// The two ends of the week: Sunday has to wrap back to Saturday, and Saturday is stored as 7. The
// names become part of the test names, which is why they carry no accents.
INSTANTIATE_TEST_SUITE_P(Calendario, DiaInicioSemana,
                         ::testing::Values(CasoDiaSemana{"domingo", 0, "Sábado", "1"}, CasoDiaSemana{"sabado", 6, "Sexta", "7"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// A fixed "today" with the texts the simulation box must show for it.
struct CasoSimulacao {
    const char* nome;
    QDate hoje;
    const char* semanaAtual;
    const char* periodoAtual;
    const char* ultima;
};
void PrintTo(const CasoSimulacao& c, std::ostream* os) { *os << c.nome; }

class SimulacaoCalendario : public CalendarioGranja, public ::testing::WithParamInterface<CasoSimulacao> {};

// Weeks from Sunday, week 1 holding 1 January.
TEST_P(SimulacaoCalendario, SemanaAtualEUltimaSemana) {
    // The rules are written straight to the row, so they must be loaded again before the page
    // opens.
    c().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flInicioSemana = '1', flSemana1Ano = '1' WHERE cdEmpresa = 1"));
    carrega();
    TfmrInfoGranja& t = abreCalendario(GetParam().hoje);
    // Moves away from Sunday first, as choosing the day already shown would be no change.
    t.cbSemanaDe->setCurrentIndex(3);
    t.cbSemanaDe->setCurrentIndex(0);  // rebuilds the week table with Sunday
    EXPECT_EQ(t.lbSimAtual->text(), QString::fromUtf8(GetParam().semanaAtual));
    EXPECT_EQ(t.stSimAtual->text(), QString::fromUtf8(GetParam().periodoAtual));
    EXPECT_EQ(t.lbSimUltima->text(), QString::fromUtf8(GetParam().ultima));
}

// With 1 January 2023 on a Sunday, 11 June is 23 weeks later and opens week 24. 1 January 2022 is
// a Saturday, so week 1 starts on 26 December 2021, 12 June opens week 25 and the year reaches
// week 53. The week of 30 December 2024 holds 1 January 2025 and so is already week 1.
INSTANTIATE_TEST_SUITE_P(
    Calendario, SimulacaoCalendario,
    ::testing::Values(CasoSimulacao{"ano_sem_semana_53", QDate(2023, 6, 15), "Semana atual (24):", "11/06/23 a 17/06/23", "Última Semana (52):"},
                      CasoSimulacao{"ano_com_semana_53", QDate(2022, 6, 15), "Semana atual (25):", "12/06/22 a 18/06/22", "Última Semana (53):"},
                      CasoSimulacao{"30_de_dezembro_na_semana_1_seguinte", QDate(2024, 12, 30), "Semana atual (1):",
                                    "29/12/24 a 04/01/25", "Última Semana (52):"}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST_F(CalendarioGranja, CalendarioCorridoValeParaOProgramaEParaASimulacao) {
    TfmrInfoGranja& t = abreCalendario(QDate(2023, 6, 15));
    t.raCalendario->SetItemIndex(1);
    // Setting the index from code is followed by the handler, called by hand.
    t.raCalendarioClick();
    EXPECT_EQ(flag("flCalendario"), QStringLiteral("S"));
    EXPECT_EQ(ContextoGranja.flCalendario, QStringLiteral("S"));
    // The choice must reach the row, the farm's memory and the application object, each of which
    // is read separately.
    EXPECT_EQ(vdAplicacao.TipoCalendario(), QLatin1Char('S'));
    // The running calendar shows no dd/mm/yy dates, so a missing slash tells the two kinds apart
    // without fixing the day numbers.
    EXPECT_FALSE(t.stSimPrimeira->text().contains(QLatin1Char('/'))) << t.stSimPrimeira->text().toStdString();
    t.raCalendario->SetItemIndex(0);
    t.raCalendarioClick();
    EXPECT_EQ(flag("flCalendario"), QStringLiteral("G"));
    EXPECT_TRUE(t.stSimPrimeira->text().contains(QLatin1Char('/')));
}

// ---- validation intervals ----------------------------------------------------------------------

class IntervalosGranja : public TelaConfiguracaoGranja {
protected:
    // Opens the intervals page; the farm's system and phases have to be set before, because they
    // decide which buttons and rows appear.
    TfmrInfoGranja& abreIntervalos() {
        TfmrInfoGranja& t = abre();
        t.EscolheGrupo(GrupoInfoGranja::ConfiguracoesGranja);
        EXPECT_TRUE(t.EscolheItem(5));
        EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabConfigIntervalos);
        return t;
    }
    // Gives the limits stored under one code as "min-max". A NULL on either side makes the whole
    // text empty.
    QString limites(int codigo) {
        return valor(QStringLiteral("SELECT CAST(minPermitido AS INTEGER) || '-' || CAST(maxPermitido AS INTEGER) FROM emrParamValidacao "
                                    "WHERE cdParamValidacao = %1")
                         .arg(codigo));
    }
    // Changes the production system with both breeding phases on and loads the farm again. A
    // screen already open does not go through this.
    void sistema(const char* sps) {
        c().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flSPS = '%1', flMaternidade = 'S', flReproducao = 'S' WHERE cdEmpresa = 1")
                               .arg(QLatin1String(sps)));
        carrega();
    }
    // Phases count from 1 and the button array from 0. The screen must be open.
    TvdBitBtn* botao(int fase) { return tela->btFasesIntervalo[fase - 1]; }
};

TEST_F(IntervalosGranja, MatrizVaziaVaiParaOsTresCodigos) {
    TfmrInfoGranja& t = abreIntervalos();
    EXPECT_EQ(t.FaseIntervaloAtual(), FaseIntervalo::Reproducao) << "o primeiro botão visível";
    // 1 on the reproduction phase and -1 once another phase is shown.
    EXPECT_EQ(t.ContextoReproducao(), 1);
    EXPECT_EQ(t.gbIntervalos->height(), 229);
    EXPECT_EQ(t.stIntervalo[3]->text(), QStringLiteral("&Matriz vazia"));
    t.vlMin[3]->SetValor(5);
    t.vlMax[3]->SetValor(60);
    // Changing phase is also what saves the rows just typed; no other save is called here.
    botao(FaseIntervalo::Maternidade)->click();
    EXPECT_EQ(t.ContextoReproducao(), -1);
    // One row on the screen feeds three validation codes, which must stay equal.
    for (int codigo : {13, 18, 17}) EXPECT_EQ(limites(codigo), QStringLiteral("5-60")) << codigo;
    captura("infogranja_intervalos");
}

TEST_F(IntervalosGranja, PesoDeVendaDosLeitoesSoNoDesmameSegregado) {
    // Known limits in code 80, so that an unwanted write can be seen.
    c().ExecutaComando(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 3, maxPermitido = 9 WHERE cdParamValidacao = 80"));
    for (const char* sps : {"U", "D"}) {
        SCOPED_TRACE(sps);
        sistema(sps);
        TfmrInfoGranja& t = abreIntervalos();
        botao(FaseIntervalo::Maternidade)->click();
        const bool segregado = QLatin1String(sps) == QLatin1String("D");
        EXPECT_EQ(t.vlMax[1]->isVisibleTo(t.gbIntervalos), segregado);
        // The hidden row takes 21 pixels off the box.
        EXPECT_EQ(t.gbIntervalos->height(), segregado ? 90 : 69);
        if (segregado) {
            EXPECT_EQ(t.vlMax[1]->GetValor(), 9);
            t.vlMin[1]->SetValor(4);
            t.vlMax[1]->SetValor(12);
        }
        EXPECT_TRUE(t.GravaPaginaAtual());
        // While the row is hidden its code must keep 3-9: saving the page may not write what the
        // user could not see.
        EXPECT_EQ(limites(80), segregado ? QStringLiteral("4-12") : QStringLiteral("3-9"));
        // The next turn needs a screen built under the other system. Clearing the pointer keeps
        // the fixture from using the deleted one.
        delete tela;
        tela = nullptr;
    }
}

TEST_F(IntervalosGranja, MaximoAbaixoDoMinimoAvisaEViraOMinimo) {
    TfmrInfoGranja& t = abreIntervalos();
    // Set from code, so no check runs until vlMaxExit is called.
    t.vlMin[0]->SetValor(120);
    t.vlMax[0]->SetValor(100);
    // The handler counts rows from 1, so 1 stands for vlMin[0] and vlMax[0].
    EXPECT_FALSE(t.vlMaxExit(1));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("O valor máximo (100) para o índice \"Peso de entrada da marrã\" não pode ser menor que o mínimo (120)."));
    // The refused 100 is replaced by the minimum, which leaves a valid pair.
    EXPECT_EQ(t.vlMax[0]->GetValor(), 120);
}

TEST_F(IntervalosGranja, IdadeDeEntradaPrecisaIncluirAMetaDeSelecao) {
    // The goal is placed in memory, where the check looks for it; the database row is not
    // involved.
    ContextoGranja.metas.insert(QStringLiteral("IdadeSelecaoLeitoa_R"), 150);
    TfmrInfoGranja& t = abreIntervalos();
    // 160 to 200 leaves out the goal of 150 days; 140 to 200 below includes it.
    t.vlMin[1]->SetValor(160);
    t.vlMax[1]->SetValor(200);
    EXPECT_FALSE(t.vlMaxExit(2));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("O índice técnico Idade de entrada da marrã deve ter limites mínimo e máximo que "
                                                       "incluam a meta Idade de seleção de marrã que atualmente está configurada em 150 dias")))
        << mensagens[0].toStdString();
    t.vlMin[1]->SetValor(140);
    mensagens.clear();
    EXPECT_TRUE(t.vlMaxExit(2));
    EXPECT_TRUE(mensagens.isEmpty());
}

TEST_F(IntervalosGranja, RepeticaoDeCioForaDaFaixaSoAvisa) {
    TfmrInfoGranja& t = abreIntervalos();
    t.vlMin[4]->SetValor(5);
    t.vlMax[4]->SetValor(60);
    // The minimum of 5 is below the expected 10, which brings a message, but the handler still
    // returns true. The refusals above return false.
    EXPECT_TRUE(t.vlMaxExit(5)) << "a faixa não recusa a saída";
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], QStringLiteral("A meta que você informou para \"Repetição de cio\" está abaixo da realidade da suinocultura.\r"
                                           "O valor esperado está entre 10 e 120."));
}

TEST_F(IntervalosGranja, VoltarAoPadraoReescreveTudoERecarrega) {
    // Puts the same wrong limits in every row, so that any row the button misses stays
    // recognisable.
    c().ExecutaComando(QStringLiteral("UPDATE emrParamValidacao SET minPermitido = 1, maxPermitido = 2"));
    TfmrInfoGranja& t = abreIntervalos();
    EXPECT_EQ(t.vlMax[0]->GetValor(), 2);
    resposta = 7;  // "Não"
    t.btVoltarIndicesPadraoClick();
    // After a "no" not one row may have changed.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrParamValidacao WHERE maxPermitido <> 2"), QStringLiteral("0"));
    resposta = 6;
    t.btVoltarIndicesPadraoClick();
    // IS DISTINCT FROM also counts a NULL against a number, and treats two NULLs as equal; a plain
    // <> would pass over both.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrParamValidacao WHERE minPermitido IS DISTINCT FROM minPermitidoKoralt "
                    "OR maxPermitido IS DISTINCT FROM maxPermitidoKoralt"),
              QStringLiteral("0"));
    // Code 2 is the one behind the first row, whose field showed 2 before and must now show the
    // standard.
    EXPECT_EQ(t.vlMax[0]->GetValor(), valor("SELECT maxPermitidoKoralt FROM emrParamValidacao WHERE cdParamValidacao = 2").toDouble())
        << "as linhas mostradas são lidas de novo";
}

TEST_F(IntervalosGranja, FaseQueAGranjaNaoTemNaoTemBotao) {
    // The phases are turned off before the page opens, and loaded, so that the buttons follow
    // them.
    c().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flRecria = 'N', flPreCreche = 'N' WHERE cdEmpresa = 1"));
    carrega();
    TfmrInfoGranja& t = abreIntervalos();
    EXPECT_FALSE(botao(FaseIntervalo::Recria)->isVisibleTo(t.pnBotoesFases));
    EXPECT_FALSE(botao(FaseIntervalo::PreCreche)->isVisibleTo(t.pnBotoesFases));
    EXPECT_TRUE(botao(FaseIntervalo::Creche)->isVisibleTo(t.pnBotoesFases));
    botao(FaseIntervalo::Creche)->click();
    EXPECT_EQ(t.stIntervalo[2]->text(), QStringLiteral("&Peso de saída"));
    t.vlMin[2]->SetValor(10);
    t.vlMax[2]->SetValor(40);
    EXPECT_TRUE(t.GravaPaginaAtual());
    // The exit weight goes to its three codes even with the neighbouring phases turned off.
    for (int codigo : {51, 59, 65}) EXPECT_EQ(limites(codigo), QStringLiteral("10-40")) << codigo;
}

// ---- goals ---------------------------------------------------------------------------------------

class MetasTela : public TelaConfiguracaoGranja {
protected:
    void SetUp() override {
        TelaConfiguracaoGranja::SetUp();
        // Turns every phase on, so that the page of each one can be opened.
        c().ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET flSPS = 'C', flReproducao = 'S', flMaternidade = 'S', flPreCreche = 'S', "
                                          "flCreche = 'S', flRecria = 'S', flTerminacao = 'S' WHERE cdEmpresa = 1"));
        // Goals within every page limit, so that the pages may be left.
        c().ExecutaComando(QStringLiteral(
            "UPDATE emrMetaSuino SET peRepeticaoCio_R = 8, peAborto_R = 2, peParicao_R = 85, peMortalidade_R = 5, peDescarte_R = 40, "
            "peReposicao_R = 40, IDCio_R = 5, DiasGestacao_R = 115, DiasLactacao_R = 21, IdadeSelecaoLeitoa_R = 150, "
            "IdadeCoberturaLeitoa_R = 210, TotalNascidoVivo_M = 12, TotalDesmamado_M = 11, PesoLeitaoNascimento_M = 1.5, "
            "PesoLeitaoDesmame_M = 6, IdadeDesmame_M = 21, IdadeSaida_PC = 35, PesoSaida_PC = 12, Conversao_PC = 1.5, "
            "IdadeSaida_C = 63, PesoSaida_C = 25, Conversao_C = 1.6"));
        // RDB$DATABASE has exactly one row, so this inserts a single row for farm 0, and none if
        // the farm has one already.
        c().ExecutaComando(QStringLiteral("INSERT INTO emrMetaSuino (cdMetaSuino, cdEmpresa) SELECT 900, 0 FROM RDB$DATABASE "
                                          "WHERE NOT EXISTS (SELECT 1 FROM emrMetaSuino WHERE cdEmpresa = 0)"));
        // Comes after the updates, so that the memory holds the same goals as the table.
        carrega();
    }
    // Opens a goals page by its menu number: 31 is reproduction, 32 maternity, 33 pre-nursery, 34
    // nursery and 37 the colours.
    TfmrInfoGranja& abreMetas(int id) {
        TfmrInfoGranja& t = abre();
        t.EscolheGrupo(GrupoInfoGranja::Metas);
        EXPECT_TRUE(t.EscolheItem(id));
        processa();
        return t;
    }
    // Finds the field by column name. A name the screen lacks gives a null pointer, so callers
    // must spell it exactly.
    TfmrInfoGranja::TvdMoney* f(const char* coluna) { return tela->edMetas.value(QLatin1String(coluna)); }
    // Imitates typing: sets the value and then runs the handler for leaving the field, which
    // computes the dependent goals and gives the warnings.
    void digita(const char* coluna, double v) {
        f(coluna)->SetValor(v);
        tela->fMetaExit(QLatin1String(coluna));
    }
};

TEST_F(MetasTela, TaxaDeParicaoAcimaDaMaximaPrendeAPaginaE88Passa) {
    TfmrInfoGranja& t = abreMetas(31);
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabMetas[pmReproducao]);
    digita("DiasGestacao_R", 115);
    digita("DiasLactacao_R", 21);
    digita("DNP_R", 30);
    // 365 / 166 is 2.1988, so the exact comparison shows that the field holds the rounded 2.20.
    EXPECT_EQ(f("PartoFemeaAno_R")->GetValor(), 2.20);
    digita("peRepeticaoCio_R", 10);
    digita("peAborto_R", 2);
    mensagens.clear();
    // 10 and 2 leave a maximum of 88. Leaving the field warns once but does not block yet.
    digita("peParicao_R", 89);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("acima do esperado para uma suinocultura tecnificada"))) << mensagens[0].toStdString();
    mensagens.clear();
    // The page itself is what refuses: it stays open and gives its own message besides the
    // field's.
    EXPECT_FALSE(t.EscolheItem(32)) << "a página não pode ser deixada com a taxa acima da máxima";
    EXPECT_TRUE(mensagens.contains(TfmrInfoGranja::kMsgSaidaPagina));
    // Corrected without running the handler for leaving the field, so leaving the page has to
    // check the new value.
    f("peParicao_R")->SetValor(88);
    // Withdraws the mark of an earlier check, so that 88 is judged afresh.
    f("peParicao_R")->JaValidado = false;
    EXPECT_TRUE(t.EscolheItem(32));
    // Leaving the page is what saved it; no save was called.
    EXPECT_EQ(valor("SELECT CAST(peParicao_R AS INTEGER) || '/' || CAST(DiasGestacao_R AS INTEGER) FROM emrMetaSuino WHERE cdEmpresa = 1"),
              QStringLiteral("88/115"));
    EXPECT_DOUBLE_EQ(ContextoGranja.Meta(QStringLiteral("peParicao_R")), 88);
    captura("infogranja_metas");
}

TEST_F(MetasTela, SaidaDaPreCrecheContraODesmame) {
    TfmrInfoGranja& t = abreMetas(32);  // the maternity page filled: weaning at 6 kg and 21 days
    // Passing through the maternity page must succeed, since the pre-nursery goals are compared
    // with its weaning weight and age.
    ASSERT_TRUE(t.EscolheItem(33));
    processa();
    mensagens.clear();
    digita("PesoSaida_PC", 12);
    digita("IdadeSaida_PC", 35);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();
    // (12 - 6) / (35 - 21) = 0.4286; the tolerance allows for the rounding of the field.
    EXPECT_NEAR(f("GPD_PC")->GetValor(), 0.429, 0.0005);
    // Equal to the weaning weight of 6 kg, which already brings the warning.
    digita("PesoSaida_PC", 6);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A meta de peso de saída da Pré-Creche não pode ser menor que a meta de peso de "
                                                    "saída da Maternidade (6,00 kg).")});
    // only a warning: the value stays
    EXPECT_EQ(f("PesoSaida_PC")->GetValor(), 6);
}

TEST_F(MetasTela, PainelDasMetasSoComAListagem) {
    TfmrInfoGranja& t = abreMetas(31);
    // Of the panel's buttons the goals pages need only the listing; searching and including make
    // no sense for a single row per farm.
    EXPECT_TRUE(t.vdPanel2->isVisible());
    EXPECT_TRUE(t.spVisualizar->isVisible());
    EXPECT_FALSE(t.spLocalizar->isVisible());
    EXPECT_FALSE(t.spIncluir->isVisible());
    // The listing opens the goals dialog (its printing is the listings' own test).
    EXPECT_EQ(FormListagemInfoGranja(31), QString());
    EXPECT_TRUE(FormularioDisponivel(QStringLiteral("fmrFiltroRelMetas")));
}

TEST_F(MetasTela, DescontoZeroViraUm) {
    TfmrInfoGranja& t = abreMetas(34);
    EXPECT_EQ(t.vdPageControl1->currentWidget(), t.tabMetas[pmCreche]);
    mensagens.clear();
    // A discount of 0 is not kept: the field turns into 1 and the user is told.
    digita("DescontoConv_C", 0);
    EXPECT_EQ(f("DescontoConv_C")->GetValor(), 1);
    EXPECT_TRUE(mensagens.contains(kMsgDescontoConversao));
}

TEST_F(MetasTela, SemODireitoDeMetasSoTresCamposAbertos) {
    // The right is refused under the name of the goals form, and before the screen opens, as the
    // fields are enabled or not from it.
    c().ExecutaComando(QStringLiteral("INSERT INTO emrControleTelasIntegradora (nmTela, flPermiteInclusaoSuper, flPermiteAlteracaoSuper, "
                                      "flPermiteInclusaoUsuario, flPermiteAlteracaoUsuario) VALUES ('fmrCadMetaIAE', 'N', 'N', 'N', 'N')"));
    TfmrInfoGranja& t = abreMetas(31);
    QStringList abertos;
    for (int id : {31, 33}) {
        ASSERT_TRUE(t.EscolheItem(id));
        // The menu numbers start at 31 and the page numbers at 0, hence the subtraction: 33 gives
        // page 2.
        for (const TCampoMeta& c : CamposMeta(id - 31, ContextoGranja))
            if (f(c.coluna.toLatin1().constData())->isEnabled()) abertos << c.coluna;
    }
    // The list follows the order of the pages and of their fields. Any other field left open would
    // appear in it and fail the comparison.
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("DiasLactacao_R"), QStringLiteral("nuCoberturaSemana_R"),
                                    QStringLiteral("nuLeitoesVendidos_PC")}));
}

TEST_F(MetasTela, GranjaZeroComACaixaMarcadaGravaTodasAsGranjas) {
    // Farm 0 is chosen after the set-up, so the context must be loaded again before the page
    // opens; the box for all farms is then shown.
    vdAplicacao.SetEmpresa(QStringLiteral("0"));
    carrega();
    TfmrInfoGranja& t = abreMetas(31);
    EXPECT_TRUE(t.ckAtualizarTodasGranjas->isVisibleTo(t.tabMetas[pmReproducao]));
    EXPECT_EQ(t.ckAtualizarTodasGranjas->Caption(), QStringLiteral("Atualizar todas as granjas com essas metas"));
    t.ckAtualizarTodasGranjas->SetChecked(true);
    f("nuCoberturaSemana_R")->SetValor(77);
    EXPECT_TRUE(t.GravaPaginaAtual());
    // Counts the rows that differ from 77, NULL included.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM emrMetaSuino WHERE nuCoberturaSemana_R IS DISTINCT FROM 77"), QStringLiteral("0"));
    // With a single row the check above would prove nothing about the other farms.
    EXPECT_NE(valor("SELECT COUNT(*) FROM emrMetaSuino"), QStringLiteral("1"));
}

TEST_F(MetasTela, CorUsadaDoOutroLadoNaoEscolhe) {
    TfmrInfoGranja& t = abreMetas(37);
    // Starts from a known pair: colour 1 above the goal and 2 below it.
    t.MarcaCorMeta(true, 1);
    t.MarcaCorMeta(false, 2);
    // The panels count from 0 and the colours from 1, so panel 0 is colour 1, which the other side
    // holds; the click changes nothing.
    t.pnCorAbaixo[0]->click();  // red, already above
    EXPECT_EQ(t.CorAbaixo(), 2);
    // Panel 2 is colour 3, free on both sides, so it is taken and marked with an X.
    t.pnCorAbaixo[2]->click();
    EXPECT_EQ(t.CorAbaixo(), 3);
    EXPECT_EQ(t.pnCorAbaixo[2]->text(), QStringLiteral("X"));
    EXPECT_TRUE(t.GravaPaginaAtual());
    // Colour 1 above and 3 below, as left on the screen.
    EXPECT_EQ(valor("SELECT CorAcimaMeta || CorAbaixoMeta FROM emrMetaSuino WHERE cdEmpresa = 1"), QStringLiteral("13"));
}

}  // namespace
