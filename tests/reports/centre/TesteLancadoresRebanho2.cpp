// The boar productivity, gilt map, body condition, first-parity, lots-on-the-farm and hospital
// reports printed from the report centre as a user prints them: the item chosen in the tree, its
// filters set, Visualizar pressed, the previewed document written to PDF and read back. The
// rows expected are worked out from the herd fixture's events.
#include "reports/centre/LancadoresRebanho2.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/db/vdConnection.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/Relatorio.h"
#include "core/herd/CalendarDates.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <QAbstractButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "JanelaRelManejoTeste.h"

// ---------------------------------------------------------------- rules without a window

namespace {

// One row of the template table: the arguments passed to ModeloLotesGranja and the .rtm name
// expected back. An empty modelo means that no template is chosen, and nome becomes the last part
// of the test's name.
struct CasoModeloLotes {
    const char* nome;
    int tipo;
    const char* sistema;
    const char* localizacao;
    const char* modelo;
};

// An empty class is enough: it ties the parameter type to the name that TEST_P and
// INSTANTIATE_TEST_SUITE_P below both use, so the three must be changed together.
class ModeloLotesGranjaTabela : public ::testing::TestWithParam<CasoModeloLotes> {};

TEST_P(ModeloLotesGranjaTabela, ModeloPeloTipo) {
    const CasoModeloLotes& c = GetParam();
    // The comparison with QLatin1String holds for a null and for an empty QString alike, so the
    // rows that expect no template accept either.
    EXPECT_EQ(ModeloLotesGranja(c.tipo, QLatin1String(c.sistema), QLatin1String(c.localizacao)), QLatin1String(c.modelo));
}

// Type 0 looks at the system: "C" gives mrLotesFase.rtm and "T" gives mrLotesFaseT.rtm. Type 3
// looks at the location instead and gives a template for "A" and "L", while "N" and an empty text
// give none. The last row asks for type 4 with location "A", so a valid location alone is not
// enough to choose a template.
INSTANTIATE_TEST_SUITE_P(
    LotesNaGranja, ModeloLotesGranjaTabela,
    ::testing::Values(CasoModeloLotes{"ResumidoCicloCompleto", 0, "C", "N", "mrLotesFase.rtm"},
                      CasoModeloLotes{"ResumidoSoTerminacao", 0, "T", "N", "mrLotesFaseT.rtm"},
                      CasoModeloLotes{"Completo", 1, "C", "N", "mrLotesFaseCompleto.rtm"},
                      CasoModeloLotes{"SomenteSaldos", 2, "T", "N", "mrLotesFaseSaldo.rtm"},
                      CasoModeloLotes{"LocalizacaoA", 3, "C", "A", "mrLotesFaseLocalizacao.rtm"},
                      CasoModeloLotes{"LocalizacaoL", 3, "C", "L", "mrLotesFaseLocalizacao.rtm"},
                      CasoModeloLotes{"LocalizacaoSemConfiguracaoNadaImprime", 3, "C", "N", ""},
                      CasoModeloLotes{"LocalizacaoVaziaNadaImprime", 3, "C", "", ""},
                      CasoModeloLotes{"TipoDesconhecidoNadaImprime", 4, "C", "A", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// One row of the lot table: farm, phase and the declassified switch go in; the lot code and the
// phase as text come out.
struct CasoLoteHospital {
    const char* nome;
    int granja, fase;
    bool desclassificados;
    int lote;
    const char* textoFase;
};

class LoteFichaHospitalTabela : public ::testing::TestWithParam<CasoLoteHospital> {};

// The lot code is derived from the farm. A hospital lot is 5 - 6 x farm, so farm 3 gives 5 - 18 =
// -13; a declassified lot is -farm - 2000, so farm 3 gives -2003.
TEST_P(LoteFichaHospitalTabela, LoteEFase) {
    const CasoLoteHospital& c = GetParam();
    const TLoteFichaHospital l = LoteFichaHospital(c.granja, c.fase, c.desclassificados);
    EXPECT_EQ(l.lote, c.lote);
    EXPECT_EQ(l.fase, QLatin1String(c.textoFase));
}

// Phase 7 is treated differently by the two kinds of lot: for the hospital it yields an empty
// phase text, for the declassified piglets it stays "7". Another phase, such as 4, is passed on as
// text for the hospital, and the lot code stays -1 for farm 1 whatever the phase.
INSTANTIATE_TEST_SUITE_P(
    FichaHospital, LoteFichaHospitalTabela,
    ::testing::Values(CasoLoteHospital{"HospitalGranja1Geral", 1, 7, false, -1, ""},
                      CasoLoteHospital{"HospitalGranja1Creche", 1, 4, false, -1, "4"},
                      CasoLoteHospital{"HospitalGranja3", 3, 7, false, -13, ""},
                      CasoLoteHospital{"DesclassificadosGranja1", 1, 7, true, -2001, "7"},
                      CasoLoteHospital{"DesclassificadosGranja3", 3, 7, true, -2003, "7"}),
    [](const auto& i) { return std::string(i.param.nome); });

// The text has one decimal, a comma before it and dots between thousands, and ValorMetaRetencao
// has to read that same form back: 1234.5 becomes "1.234,5" and returns as 1234.5. Row 0 has a
// caption of its own, the others are numbered. The limit is inclusive, so 100 gives no message and
// 120 does.
TEST(MetasRetencaoCelulas, TextoEValorDaCelula) {
    EXPECT_EQ(TextoMetaRetencao(90), QStringLiteral("90,0"));
    EXPECT_EQ(TextoMetaRetencao(0), QStringLiteral("0,0"));
    EXPECT_EQ(TextoMetaRetencao(1234.5), QStringLiteral("1.234,5"));
    EXPECT_DOUBLE_EQ(ValorMetaRetencao(QStringLiteral("85,5")), 85.5);
    EXPECT_DOUBLE_EQ(ValorMetaRetencao(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_DOUBLE_EQ(ValorMetaRetencao(QStringLiteral("abc")), 0) << "a text that is no number counts as 0";
    EXPECT_EQ(LegendaMetaRetencao(0), QStringLiteral("Cobertas"));
    EXPECT_EQ(LegendaMetaRetencao(10), QStringLiteral("Parto 10"));
    EXPECT_TRUE(MensagemMetaRetencaoAcima(100).isEmpty());
    EXPECT_EQ(MensagemMetaRetencaoAcima(120),
              QStringLiteral("Taxa de retenção: você registrou um valor de 120,0. O valor máximo permitido é de 100."));
}

// Zero and negative ages yield an empty text, which means no limit, rather than a "0" or "-3" that
// would act as one.
TEST(IdadesProdutividadeReprodutor, SoNumerosPositivosLimitam) {
    EXPECT_EQ(IdadeLimite(0), QString());
    EXPECT_EQ(IdadeLimite(-3), QString());
    EXPECT_EQ(IdadeLimite(180), QStringLiteral("180"));
}

// ---------------------------------------------------------------- printed from the window

class LancadoresRebanho2 : public TJanelaRelManejoTeste {
protected:
    // Runs on the connection of the herd fixture, so the tests can change its rows before the
    // report's queries read them.
    void executa(const QString& sql) { r.Conexao().ExecutaComando(sql); }

    // Opens a report's page. The phase button comes as a pointer to member, so that one helper
    // serves each phase of the tree; it is clicked before the item is selected, with the pending
    // events processed after both steps. The check on ItemID does not stop the test, and the
    // window is returned either way.
    TfmrRelManejo& escolhe(int item, QAbstractButton* TfmrRelManejo::*fase) {
        // A window already open in this test is used again; abre is called when there is none yet.
        TfmrRelManejo& f = janela ? *janela : abre();
        (f.*fase)->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
    // Presses Visualizar and returns the text of the report. An empty result means that no preview
    // was opened, which is how the tests recognise a refused filter; the reason is then in
    // mensagens. After a refusal doc still holds the document of the preview before it.
    QString visualiza(TfmrRelManejo& f) {
        // Reset on each call, so that a preview from an earlier call in the same test is not taken
        // for this one.
        previas = 0;
        // The hook stays set in the window after this method returns, so it captures this and
        // writes to members, not to locals.
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        if (!previas) return {};
        // Each call uses the same file name; the text is returned by value, so a test can keep the
        // text of one preview and compare it with the next.
        const QString t = TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
        return t;
    }
    // Looks the control up by object name and by type, so a control of another class under the
    // same name also gives null. The expectation does not end the test: callers that keep the
    // pointer assert it again before they use it.
    template <class T>
    T* controle(TfmrRelManejo& f, const char* nome) {
        T* c = f.vdPageControl1->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Takes the object names of the two date controls, since each page has its own pair. The dates
    // are set as given, also when the first is after the second, which the refusal tests rely on.
    void periodo(TfmrRelManejo& f, const char* inicio, const char* fim, const QDate& de, const QDate& ate) {
        controle<TvdDate>(f, inicio)->SetData(de);
        controle<TvdDate>(f, fim)->SetData(ate);
    }
    // Tells whether the pieces stand on one line of the text in the given order, with anything but
    // a line break between them. {"102", "X"} becomes 102[^\n]*X. A piece may match inside a
    // longer word or number, so the order and the neighbouring pieces are what make a match
    // precise.
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        // The pieces are plain text: without the escape the asterisk of "-10 *" or the dot of
        // "1.234,5" would act as pattern signs.
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }
    // Clicks the button itself, as a user would, and lets the pending events run, so that whatever
    // the page does on a change of option has happened before the next preview.
    static void clica(TvdRadioGroup* g, int i) {
        g->Botoes().at(i)->click();
        ProcessaJanelaRelManejo();
    }
    QString semInformacoes() const { return QStringLiteral("Não foram encontradas informações para os parâmetros informados."); }

    // Receives the PDF files of the previews and is removed with its contents when the test object
    // is destroyed.
    QTemporaryDir pasta;
    // The document of the last preview. Tests that check lines, widths or colours read it
    // directly, as those do not show in the text of the PDF.
    TDocumentoRelatorio doc;
    // Previews opened by the current call of visualiza; zero after the click means that the report
    // was refused or had nothing to show.
    int previas = 0;
};

TEST_F(LancadoresRebanho2, ProdutividadeDoReprodutor) {
    TfmrRelManejo& f = escolhe(29, &TfmrRelManejo::btPrimeiro);
    periodo(f, "daInicialAnaliseMacho", "daFinalAnaliseMacho", QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString t = visualiza(f);
    // Ends the test here when nothing was printed, with the messages the window gave as the
    // explanation; the later checks would say nothing useful about an empty text.
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    // R1 served the four coverings of M1 and M2 that count (the wet-nurse one and M3's, before her
    // entry, do not): three farrowings of 12, 10 and 13 born alive, 11,67 on average; five
    // services over four coverings
    EXPECT_TRUE(t.contains(QStringLiteral("Produtividade do Reprodutor"))) << t.toStdString();
    // the subtitle names the choices of the page
    EXPECT_TRUE(t.contains(QStringLiteral("Melhores reprodutores (% repetição de cio) - Todas as montas"))) << t.toStdString();
    // The average is (12 + 10 + 13) / 3 = 35 / 3 = 11,67. The services per covering are 5 / 4 =
    // 1,25, of which the last piece asks for the first decimal only.
    EXPECT_TRUE(temLinha(t, {"R01", "4", "0", "0,00", "3", "11,67", "11,67", "0,00", "0,00", "0,00", "1,2"})) << t.toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// Two refusals in one window, each caused by one filter alone: first the dates are inverted, then
// the dates are put right and the ages are inverted, 400 to 100.
TEST_F(LancadoresRebanho2, ProdutividadeDoReprodutorRecusaPeriodoEIdadesInvertidos) {
    TfmrRelManejo& f = escolhe(29, &TfmrRelManejo::btPrimeiro);
    periodo(f, "daInicialAnaliseMacho", "daFinalAnaliseMacho", QDate(2024, 12, 31), QDate(2024, 1, 1));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("A data inicial não pode ser maior do que a data final.")});
    // Emptied so that the count below covers the second refusal alone.
    mensagens.clear();
    periodo(f, "daInicialAnaliseMacho", "daFinalAnaliseMacho", QDate(2024, 1, 1), QDate(2024, 12, 31));
    controle<TvdEdit>(f, "edIdadeAnaliseMachoI")->setText(QStringLiteral("400"));
    controle<TvdEdit>(f, "edIdadeAnaliseMachoF")->setText(QStringLiteral("100"));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
}

TEST_F(LancadoresRebanho2, MapaDeMarrasEmSemanasInteiras) {
    // the farm's weeks start on Sunday: 10/01/2024 (a Wednesday) .. 12/01 widen to 07/01 .. 13/01
    executa(QStringLiteral("UPDATE emrEmpresa SET flInicioSemana = '1' WHERE cdEmpresa = 1"));
    // The flag is set in the table and in the context in memory, so the week start is the same
    // wherever it is read from.
    ContextoGranja.DefineFlag(QStringLiteral("flInicioSemana"), QStringLiteral("1"));
    // M1's gilt heat of 01/02/2024 is her first
    executa(QStringLiteral("UPDATE emrOcorrencia SET cioMarra = 1 WHERE cdOcorrencia = %1").arg(r.OcoCioM1));
    TfmrRelManejo& f = escolhe(10, &TfmrRelManejo::btPrimeiro);
    periodo(f, "daInicialMapaMarra", "daFinalMapaMarra", QDate(2024, 1, 10), QDate(2024, 1, 12));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    // The window keeps the widened period in these two fields when the report is asked for, so
    // they are read after the preview. Wednesday the 10th goes back three days to Sunday the 7th,
    // and Friday the 12th goes forward one day to Saturday the 13th.
    EXPECT_EQ(f.InicioMapaMarras, QDate(2024, 1, 7));
    EXPECT_EQ(f.FimMapaMarras, QDate(2024, 1, 13));
    // M1 entered on 10/01/2024 and showed her first gilt heat on 01/02
    // born 24/06/2023: 200 days old at entry, 222 at her first heat
    EXPECT_TRUE(temLinha(t, {"101", "10/01/2024", "24/06/2023", "200", "01/02/2024", "222"})) << t.toStdString();
    // Checked as a whole word, so that a longer number containing 102 does not count as the sow.
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102"))) << "entered on 15/01, after the widened week";
    // more than a year is refused before any query
    mensagens.clear();
    // Seventeen months, in the same window that has just printed; the one message expected below
    // comes from this period alone.
    periodo(f, "daInicialMapaMarra", "daFinalMapaMarra", QDate(2023, 1, 1), QDate(2024, 6, 1));
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
}

TEST_F(LancadoresRebanho2, VariacaoCorporalDaMatrizPesadaNasTresOperacoes) {
    // M1 weighed at the covering, the farrowing and the weaning of her first cycle; M2 only covered
    executa(QStringLiteral("UPDATE emrCobertura SET PesoMatriz = 180 WHERE cdCobertura = %1").arg(r.CobM1C1));
    // Each weight is compared with the one before it: (230 - 180) / 180 = 27,78 %, then (205 -
    // 230) / 230 = -10,87 %. Measured against the covering, the weaning would give a gain instead
    // of a loss.
    executa(QStringLiteral("UPDATE emrParto SET PesoMatriz = 230 WHERE cdParto = %1").arg(r.PartoM1C1));
    executa(QStringLiteral("UPDATE emrDesmame SET PesoMatriz = 205 WHERE cdDesmame = %1").arg(r.DesmM1C1));
    // M2 gets one weight of the three, so her absence from the report shows that a partly weighed
    // cycle is left out, not printed with gaps.
    executa(QStringLiteral("UPDATE emrCobertura SET PesoMatriz = 170 WHERE cdCobertura = %1").arg(r.CobM2C1));
    // Set before escolhe, which selects item 17 and expects the window to be on it.
    ContextoGranja.flPesoMatriz = QStringLiteral("S");  // the farm weighs its sows: the item is offered
    TfmrRelManejo& f = escolhe(17, &TfmrRelManejo::btReproducao);
    periodo(f, "daInicialVariacaoCorporal", "daFinalVariacaoCorporal", QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    // the row of the covering after the weaning: 230 at the farrowing (+27,78 % on 180), 205 at the weaning (-10,87 %)
    EXPECT_TRUE(temLinha(t, {"101", "01/08/2024", "230,00", "27,78", "205,00", "-10,87"})) << t.toStdString();
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("102"))) << "not weighed at all three";
}

TEST_F(LancadoresRebanho2, DesempenhoDePrimiparas) {
    TfmrRelManejo& f = escolhe(87, &TfmrRelManejo::btMaternidade);
    // The period selects by weaning, not by farrowing: both sows farrowed in June and are still
    // listed for July.
    periodo(f, "daInicialPrimiparas", "daFinalPrimiparas", QDate(2024, 7, 1), QDate(2024, 7, 31));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    // first weanings: M1 9 piglets on 05/07 (12 born alive), M2 10 on 09/07; the wet-nurse litter is no parity
    EXPECT_TRUE(temLinha(t, {"101", "14/06/2024", "12", "05/07/2024", "9"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"102", "18/06/2024", "10", "09/07/2024", "10"})) << t.toStdString();
    // The 30th of July lies inside the period, so this weaning is absent because of the litter it
    // belongs to and not because of its date.
    EXPECT_FALSE(t.contains(QStringLiteral("30/07/2024")));
}
}  // namespace

namespace {

// A nursery lot of 50 piglets entered on 01/05/2024 and the farm's hospital lot (5 - 6 x 1 = -1)
// holding 3 bought on 02/05, in the nursery too.
void LotesDaCreche(TRebanhoTeste& r) {
    r.InsereLoteComDatas(51, QStringLiteral("L51"), QStringLiteral("4"), {}, QDate(2024, 4, 10));
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL"), QStringLiteral("H"), {}, QDate(2024, 4, 10));
    // One movement object is filled and inserted twice; what is not set again is carried over to
    // the second insertion.
    TMovimentoTeste m;
    m.lote = 51;
    m.fase = 4;
    m.tipo = QStringLiteral("D");
    m.data = QDate(2024, 5, 1);
    m.quantidade = 50;
    m.nascimento = QDate(2024, 4, 10);
    r.InsereMovimento(m);
    // Lot, type, date and quantity change here. Phase 4 and the birth date stay from the movement
    // above, which puts the hospital piglets in the nursery too.
    m.lote = -1;
    m.tipo = QStringLiteral("C");
    m.data = QDate(2024, 5, 2);
    m.quantidade = 3;
    r.InsereMovimento(m);
    // The entry of lot 51 into phase 4, on the same day as its movement. The hospital lot gets no
    // such row.
    r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) "
                             "VALUES (951, 1, 51, 4, '2024-05-01')"));
}

TEST_F(LancadoresRebanho2, LotesNaGranja) {
    LotesDaCreche(r);
    TfmrRelManejo& f = escolhe(80, &TfmrRelManejo::btGeral);
    // Stops the test before at(2) below would read past the end of a shorter list.
    ASSERT_GE(f.rgTipoLotesFase->Items().size(), 3);
    EXPECT_EQ(f.rgTipoLotesFase->Items().at(2), QStringLiteral("Somente saldos"));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Lotes na granja"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"L51", "01/05/2024", "50"})) << t.toStdString();
    // the balances only
    clica(f.rgTipoLotesFase, 2);
    // A second preview from the same window, with nothing changed but the option, so a difference
    // between the two texts comes from the report type.
    const QString saldos = visualiza(f);
    ASSERT_FALSE(saldos.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(saldos.contains(QStringLiteral("Saldo")));
    EXPECT_FALSE(saldos.contains(QStringLiteral("Entradas")));
}

TEST_F(LancadoresRebanho2, FichaDoHospitalDaGranja) {
    LotesDaCreche(r);
    // Set before the window is opened, and used together with the page's own choices, which the
    // test leaves as they are.
    ContextoGranja.flHospital = QStringLiteral("U");  // one hospital for the farm: its card under "Geral"
    TfmrRelManejo& f = escolhe(83, &TfmrRelManejo::btGeral);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha do Hospital")) || t.contains(QStringLiteral("Hospital"))) << t.toStdString();
    // none before, the 3 bought ones at the end
    EXPECT_TRUE(temLinha(t, {"Saldo Inicial", "Saldo Final"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"0", "0", "0", "0", "0", "3"})) << t.toStdString();
    // Lot 51 is in the same phase as the hospital piglets, so its 50 would show up if the card
    // selected by phase and not by lot.
    EXPECT_FALSE(TemPalavra(t, QStringLiteral("50"))) << "lot 51 is no hospital lot";
    EXPECT_TRUE(f.findChildren<TfvdFormPercentual2002*>().isEmpty()) << "the progress window is freed";
}

TEST_F(LancadoresRebanho2, FichaDosLeitoesDesclassificados) {
    // the farm's declassified-piglet lot: -(1) - 2000
    r.InsereLoteComDatas(-2001, QStringLiteral("DESCLASSIFICADOS"), QStringLiteral("H"), {}, QDate(2024, 4, 10));
    TMovimentoTeste m;
    m.lote = -2001;
    // The same phase that LoteFichaHospital returns as text for a declassified lot, so the
    // movement lies in the phase the card asks for.
    m.fase = 7;
    m.tipo = QStringLiteral("C");
    m.data = QDate(2024, 8, 1);
    m.quantidade = 4;
    r.InsereMovimento(m);
    ContextoGranja.flSPS = QStringLiteral("U");
    TfmrRelManejo& f = escolhe(84, &TfmrRelManejo::btGeral);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"0", "0", "0", "0", "0", "4"})) << t.toStdString();
    EXPECT_TRUE(f.findChildren<TfvdFormPercentual2002*>().isEmpty()) << "the progress window is freed";
}

TEST_F(LancadoresRebanho2, MetasDeRetencaoNaGrade) {
    // With no saved targets the grid starts from its default values, which the checks below rely
    // on, and leaving the grid has to create the row that is queried at the end.
    executa(QStringLiteral("DELETE FROM emrMetaTaxaRetencao"));
    TfmrRelManejo& f = escolhe(86, &TfmrRelManejo::btPrimeiro);
    auto* grade = controle<QTableWidget>(f, "sgTaxaRetencao");
    ASSERT_NE(grade, nullptr);
    // One row for the covered females and one for each of the parities 1 to 10, so the row number
    // equals the parity and row 0 is the covered ones.
    ASSERT_EQ(grade->rowCount(), 11);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("Cobertas"));
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("90,0"));
    EXPECT_EQ(grade->item(3, 0)->text(), QStringLiteral("Parto 3"));
    EXPECT_EQ(grade->item(3, 1)->text(), QStringLiteral("68,0"));
    EXPECT_EQ(grade->item(10, 1)->text(), QStringLiteral("0,0"));
    // 120 typed: cut to 100 with the message; 80 typed for the covered ones; both saved on leaving
    grade->item(1, 1)->setText(QStringLiteral("120"));
    // The text is corrected as soon as the cell changes: 120 is above the limit, becomes 100 and
    // is rewritten with its decimal. No focus change is needed for this, unlike the saving.
    EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("100,0"));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Taxa de retenção: você registrou um valor de 120,0. O valor máximo permitido é de 100.")});
    grade->item(0, 1)->setText(QStringLiteral("80"));
    // The targets are saved when the grid loses the focus, so it must have the focus first; the
    // events are processed between the two steps to let each change take effect.
    grade->setFocus();
    ProcessaJanelaRelManejo();
    f.btVisualizar->setFocus();
    ProcessaJanelaRelManejo();
    TvdQuery q(&r.Conexao());
    q.SQL() << QStringLiteral("SELECT vlMetaCiclo0, vlMetaCiclo1, vlMetaCiclo2 FROM emrMetaTaxaRetencao WHERE cdEmpresa = 1");
    q.Open();
    // One row for the farm holds the targets of the cycles in separate columns.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlMetaCiclo0")).AsFloat(), 80);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlMetaCiclo1")).AsFloat(), 100);
    // Never typed over: the default of 76 is saved along with the two edited values, so the whole
    // grid is written and not just the changed cells.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("vlMetaCiclo2")).AsFloat(), 76);
}

// Typed over the grid, a letter or a comma reaches no cell; a digit opens the cell's editor.
TEST_F(LancadoresRebanho2, AGradeDeMetasSoAceitaDigitos) {
    TfmrRelManejo& f = escolhe(86, &TfmrRelManejo::btPrimeiro);
    auto* grade = controle<QTableWidget>(f, "sgTaxaRetencao");
    ASSERT_NE(grade, nullptr);
    // Typing acts on the current cell of the grid, so the focus and the cell are set before the
    // first key is sent.
    grade->setFocus();
    grade->setCurrentCell(2, 1);
    ProcessaJanelaRelManejo();
    // Sends the key straight to the grid with the text it would produce, then processes the events
    // so that an editor it opens is visible before editando looks for it.
    const auto tecla = [&](Qt::Key k, const QString& texto) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QApplication::sendEvent(grade, &e);
        ProcessaJanelaRelManejo();
    };
    // The cell's editor is a QLineEdit among the grid's children. A hidden one does not count as
    // editing.
    const auto editando = [&] {
        for (const QLineEdit* e : grade->findChildren<QLineEdit*>())
            if (e->isVisible()) return true;
        return false;
    };
    for (const auto& [k, t] : {std::pair{Qt::Key_A, QStringLiteral("a")}, std::pair{Qt::Key_Comma, QStringLiteral(",")},
                               std::pair{Qt::Key_Minus, QStringLiteral("-")}}) {
        tecla(k, t);
        EXPECT_FALSE(editando()) << t.toStdString();
    }
    // The refused keys must leave the value alone as well as open no editor; 76,0 is the default
    // of this row.
    EXPECT_EQ(grade->item(2, 1)->text(), QStringLiteral("76,0"));
    // The counterpart of the refusals: it shows that the focus and the current cell were right,
    // and that the letters were stopped by the filter and not by a grid that takes no keys at all.
    tecla(Qt::Key_7, QStringLiteral("7"));
    EXPECT_TRUE(editando());
    // Backspace, Enter and Tab carry a control character as text and have to pass, or the user
    // could not correct a digit or leave the cell.
    for (const char* t : {"0", "9", "\b", "\r", "\t"}) EXPECT_TRUE(TeclaAceitaGradeMetas(QString::fromLatin1(t))) << t;
    for (const char* t : {"a", ",", ".", " ", "%"}) EXPECT_FALSE(TeclaAceitaGradeMetas(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(TeclaAceitaGradeMetas(QString())) << "keys without text (arrows, F2)";
}

}  // namespace

namespace {

// Clock readings in milliseconds: the last click that was honoured, the present one, and whether
// the present one counts. A last click of -1 means that there was none.
struct CasoClique {
    const char* nome;
    qint64 ultimo, agora;
    bool honrado;
};

class CliquePreDescarteTabela : public ::testing::TestWithParam<CasoClique> {};

TEST_P(CliquePreDescarteTabela, Honrado) {
    const CasoClique& c = GetParam();
    EXPECT_EQ(CliquePreDescarteHonrado(c.ultimo, c.agora), c.honrado);
}

// The limit is half a second and inclusive: 1499 - 1000 = 499 is refused, 1500 - 1000 = 500 is
// honoured. The first row needs its own rule, because 10 - (-1) = 11 would be refused if -1 were
// taken as a reading.
INSTANTIATE_TEST_SUITE_P(PreDescarte, CliquePreDescarteTabela,
                         ::testing::Values(CasoClique{"Primeiro", -1, 10, true}, CasoClique{"DuploClique", 1000, 1200, false},
                                           CasoClique{"QuaseMeioSegundo", 1000, 1499, false},
                                           CasoClique{"MeioSegundoDepois", 1000, 1500, true}, CasoClique{"BemDepois", 1000, 9000, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The worst sows' productivity: a click on a sow's mark in the preview toggles it (once for a
// double click), the mark prints "X", and confirming after the preview keeps the occurrence.
class PreDescarteNaPrevia : public LancadoresRebanho2 {
protected:
    // The clock set in clica reads a local variable of that method, which is gone once it returns,
    // so the clock is dropped before the rest is torn down.
    void TearDown() override {
        DefineRelogioPreDescarte(nullptr);
        LancadoresRebanho2::TearDown();
    }
    // Counts the sow's occurrences of type 9, the one stored when the question after the preview
    // is confirmed. A COUNT returns one row even when nothing matches, so the field can be read
    // without a check.
    int ocorrencias(int matriz) {
        TvdQuery q(&r.Conexao());
        q.SQL() << QStringLiteral("SELECT COUNT(*) AS n FROM emrOcorrencia WHERE cdTipoOcorrencia = 9 AND cdMatriz = %1").arg(matriz);
        q.Open();
        return q.FieldByName(QStringLiteral("n")).AsInteger();
    }
    // Previews the worst sows and clicks M2's mark at the given clock readings; the text before
    // and after the clicks and the answer given to the confirmation.
    struct TResultado {
        QString antes, depois;
        // Stays false unless a message about the pre-culling arrives, so a question that was never
        // asked differs from one that was declined.
        bool perguntou = false;
    };
    // The instants are clock readings, one click for each. The answer goes to the confirmation:
    // the tests use 6 to keep the occurrence and 7 to decline. The preview, the clicks and the
    // question all run inside the press of Visualizar, so the hooks are set before it.
    TResultado clica(const QList<qint64>& instantes, int resposta) {
        // M1 sold, M3 a gilt: M2 the one active sow with a farrowing of her own
        executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'A' WHERE cdMatriz IN (%1, %2)").arg(r.M2).arg(r.M3));
        TfmrRelManejo& f = escolhe(24, &TfmrRelManejo::btPrimeiro);
        // The qualified name is needed because this class's own clica hides the one inherited for
        // radio groups.
        LancadoresRebanho2::clica(f.rgProdutividadeSelecionar, 1);
        // Set here rather than left to the page's default, since M2 has to be among the sows
        // listed.
        f.ck3ouMaisPartos->SetChecked(false);
        f.nuMatrizes->setText(QStringLiteral("10"));
        TResultado res;
        qint64 agora = 0;
        // Holds a reference to agora, so changing the variable between clicks moves the time that
        // the preview sees without any real waiting.
        DefineRelogioPreDescarte([&agora] { return agora; });
        // Answers every message in place of the user and records it, so mensagens can still
        // explain a failure. The pre-culling question gets the answer under test; other messages
        // get 1.
        DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
            mensagens << t;
            if (t.contains(QStringLiteral("pré-descarte"))) {
                res.perguntou = true;
                return resposta;
            }
            return 1;
        });
        f.MostraPreview = [&](TfvdFormPreview2002& p) {
            // Written before the first click, so this text shows the state in which the preview
            // opens.
            res.antes = TextoDoPdf(p.Documento(), pasta.filePath(QStringLiteral("antes.pdf")));
            // The marks are clickable areas spread over the pages, one action name for all sows;
            // what tells them apart is the sow's code among the area's values. The key is compared
            // without regard to case.
            const TAreaClicavel* marca = nullptr;
            for (const TPaginaRelatorio& pg : p.Documento().paginas)
                for (const TAreaClicavel& a : pg.areas)
                    for (auto v = a.valores.cbegin(); v != a.valores.cend(); ++v)
                        if (a.acao == QLatin1String("lbPreDescarteDrawCommandClick") &&
                            v.key().compare(QLatin1String("cdMatriz"), Qt::CaseInsensitive) == 0 && v.value().toInt() == r.M2)
                            marca = &a;
            // A failed assertion leaves this lambda, not the test: no click is made and depois
            // stays empty, so the checks in the test fail as well.
            ASSERT_NE(marca, nullptr) << res.antes.toStdString();
            // Copied because the pointer looks into the preview's document, and the clicks change
            // that document.
            const TAreaClicavel area = *marca;
            for (qint64 t : instantes) {
                // The clock is moved before the click, as the click is judged by the time read
                // while it is handled.
                agora = t;
                p.AoClicarArea(area);
            }
            res.depois = TextoDoPdf(p.Documento(), pasta.filePath(QStringLiteral("depois.pdf")));
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        return res;
    }
};

TEST_F(PreDescarteNaPrevia, CliqueMarcaEConfirmarGuardaAOcorrencia) {
    // Without this check, an occurrence already in the fixture could be taken for the one saved by
    // the confirmation.
    ASSERT_EQ(ocorrencias(r.M2), 0);
    const TResultado res = clica({1000}, 6);
    EXPECT_FALSE(temLinha(res.antes, {"102", "X"})) << res.antes.toStdString();
    EXPECT_TRUE(temLinha(res.depois, {"102", "X"})) << res.depois.toStdString();
    EXPECT_TRUE(res.perguntou) << mensagens.join('|').toStdString();
    EXPECT_EQ(ocorrencias(r.M2), 1);
}

// The second click comes 200 ms after the first, below the half second, and is ignored. If both
// counted, the mark would be undone and no occurrence would be kept.
TEST_F(PreDescarteNaPrevia, DuploCliqueAlternaUmaVez) {
    const TResultado res = clica({1000, 1200}, 6);
    EXPECT_TRUE(temLinha(res.depois, {"102", "X"})) << res.depois.toStdString();
    EXPECT_EQ(ocorrencias(r.M2), 1);
}

// A full second apart, both clicks count and the second removes the mark. The question is still
// asked, and the answer 6 then stores nothing, because no sow is marked any more.
TEST_F(PreDescarteNaPrevia, DoisCliquesEspacadosDesfazemEPerguntaMesmoAssim) {
    const TResultado res = clica({1000, 2000}, 6);
    EXPECT_FALSE(temLinha(res.depois, {"102", "X"})) << res.depois.toStdString();
    EXPECT_TRUE(res.perguntou);
    EXPECT_EQ(ocorrencias(r.M2), 0);
}

// The sow is marked exactly as in the confirming test; the answer 7 alone makes the difference, so
// the mark by itself writes nothing to the database.
TEST_F(PreDescarteNaPrevia, SemConfirmarNadaFicaGravado) {
    const TResultado res = clica({1000}, 7);
    EXPECT_TRUE(res.perguntou);
    EXPECT_EQ(ocorrencias(r.M2), 0);
}

}  // namespace

namespace {

// The first two arguments are the rate and its target, the last two the colours for below and
// above.
TEST(CoresMetaRetencao, IgualAMetaContaComoAcima) {
    const QColor abaixo = CorMetaRetencao(40, 50, 1, 2), acima = CorMetaRetencao(60, 50, 1, 2);
    // The two checks after this one would prove little if both sides had the same colour.
    EXPECT_NE(abaixo, acima);
    EXPECT_EQ(CorMetaRetencao(50, 50, 1, 2), acima);
    EXPECT_EQ(CorMetaRetencao(49.99, 50, 1, 2), abaixo);
}

// The targets saved in the grid colour the next retention report: each cycle's rate against its target.
TEST_F(LancadoresRebanho2, MetasColoremATaxaDeRetencao) {
    // M1 and M2 enter the herd at cycle 0 and M3 at cycle 1.
    executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 0 WHERE cdMatriz IN (%1, %2)").arg(r.M1).arg(r.M2));
    executa(QStringLiteral("UPDATE emrMatriz SET CicloEntrada = 1 WHERE cdMatriz = %1").arg(r.M3));
    executa(QStringLiteral("DELETE FROM emrMetaTaxaRetencao"));
    AtualizaTabelaDatas(r.Conexao(), QDate(2024, 12, 31));
    // The same two colour values are passed to CorMetaRetencao further down to work out the
    // expected colours, so both places must be changed together.
    ContextoGranja.CorAbaixoMeta = 1;
    ContextoGranja.CorAcimaMeta = 2;
    TfmrRelManejo& f = escolhe(86, &TfmrRelManejo::btPrimeiro);
    ContextoGranja.IdadeCoberturaLeitoa_R = 220;
    ContextoGranja.DefineMeta(QStringLiteral("IdadeSelecaoLeitoa_R"), 220);
    ContextoGranja.DiasGestacao_R = 100;
    ContextoGranja.DiasLactacao_R = 100;
    ContextoGranja.IDCio_R = 10000;
    f.edInicioRetencao->SetData(QDate(2024, 1, 1));
    f.edFimRetencao->SetData(QDate(2024, 1, 31));
    // every target at 100 typed in the grid: the covered share (100 %) meets it, the empty cycles do not
    auto* grade = controle<QTableWidget>(f, "sgTaxaRetencao");
    ASSERT_NE(grade, nullptr);
    // The value 100 is the highest accepted, so no cell is corrected and no message is given. A
    // rate then either reaches the target exactly, at 100, or falls below it.
    for (int n = 0; n < 11; ++n) grade->item(n, 1)->setText(QStringLiteral("100"));
    grade->setFocus();
    ProcessaJanelaRelManejo();
    // Moving the focus away is what saves the targets. The click in visualiza is made by code and
    // does not take the focus from the grid, so without this step the report would be asked for
    // before they were stored.
    f.btVisualizar->setFocus();
    ProcessaJanelaRelManejo();
    ASSERT_FALSE(visualiza(f).isEmpty()) << mensagens.join('|').toStdString();
    // The expected colours come from the same function with plain numbers: 0 against 1 is below,
    // and 1 against 1 is equal and counts as above.
    const QColor abaixo = CorMetaRetencao(0, 1, 1, 2), acima = CorMetaRetencao(1, 1, 1, 2);
    int cemAcima = 0, zeroAbaixo = 0, outras = 0;
    QStringList vistas;
    // For an empty document value(0) gives an empty page, so the loop finds nothing and the counts
    // below fail, where an index would go out of bounds.
    for (const TItemPagina& it : doc.paginas.value(0).itens) {
        // the entry rows' cycle columns (the summary's are wider and keep the template's colour)
        if (it.banda != QLatin1String("detalhe") || it.ret.width() > 20 ||
            !QRegularExpression(QStringLiteral("^C\\d+$")).match(it.nome).hasMatch())
            continue;
        // Text and colour are judged together: a cell with 100,00 in the wrong colour is not
        // counted here and ends up among the others.
        if (it.texto == QLatin1String("100,00") && it.cor == acima) ++cemAcima;
        else if (it.texto == QLatin1String("0,00") && it.cor == abaixo) ++zeroAbaixo;
        else if (!it.texto.isEmpty()) {
            ++outras;
            // Keeps the name, text and colour of each unexpected cell for the failure message.
            vistas << it.nome + QLatin1Char('=') + it.texto + QLatin1Char(' ') + it.cor.name();
        }
    }
    // Both kinds must occur at least once; otherwise the check for no other cells would also pass
    // when no cell was found.
    EXPECT_GT(cemAcima, 0);
    EXPECT_GT(zeroAbaixo, 0);
    EXPECT_EQ(outras, 0) << vistas.join(' ').toStdString();
}

}  // namespace

namespace {

// One row of the subtitle table: the report item, the breeds and cycle chosen, and the line
// expected. An empty text stands for a filter that was not set.
struct CasoRacas {
    const char* nome;
    int item;
    const char *matriz, *macho, *ciclo, *esperado;
};

class TextoRacasPrevisaoTabela : public ::testing::TestWithParam<CasoRacas> {};

TEST_P(TextoRacasPrevisaoTabela, Texto) {
    const CasoRacas& c = GetParam();
    // The captions are given as the page has them, with the & of the keyboard shortcut, which must
    // not reach the printed text. The values go through fromUtf8 because the expected texts
    // contain accented letters.
    EXPECT_EQ(TextoRacasPrevisao(c.item, QStringLiteral("&Raça da Matriz"), QString::fromUtf8(c.matriz), QStringLiteral("Raça do &Reprodutor"),
                                 QString::fromUtf8(c.macho), QString::fromUtf8(c.ciclo)),
              QString::fromUtf8(c.esperado));
}

// The blanks separate the pieces that are present, so a piece standing first has none before it.
// Items 22 and 26 get a text here; item 24 gets none although both breeds and a cycle are given.
INSTANTIATE_TEST_SUITE_P(
    Previsoes, TextoRacasPrevisaoTabela,
    ::testing::Values(CasoRacas{"AsDuasRacas", 22, "LANDRACE", "DUROC", "", "Raça da Matriz: LANDRACE         Raça do Reprodutor: DUROC"},
                      CasoRacas{"SoReprodutorSemBrancosAntes", 26, "", "DUROC", "", "Raça do Reprodutor: DUROC"},
                      CasoRacas{"SoMatriz", 22, "LANDRACE", "", "", "Raça da Matriz: LANDRACE"},
                      CasoRacas{"ComCiclo", 22, "LANDRACE", "", "2", "Raça da Matriz: LANDRACE         Ciclo: 2"},
                      CasoRacas{"SoCiclo", 22, "", "", "3", "Ciclo: 3"},
                      CasoRacas{"OutroItemNada", 24, "LANDRACE", "DUROC", "2", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

TEST(CallbacksProdutividade, CicloOrdenacaoEIntegradora) {
    // A first attempt is black and a repeated one red, unless the report is printed in black and
    // white, where even the third stays black.
    EXPECT_EQ(CorCicloTentativas(1, false), QColor(Qt::black));
    EXPECT_EQ(CorCicloTentativas(2, false), QColor(Qt::red));
    EXPECT_EQ(CorCicloTentativas(3, true), QColor(Qt::black)) << "black and white";
    // With the same second argument, 12 is shaded and 11 stays white, so the grey depends on both
    // arguments fitting together.
    EXPECT_EQ(FundoOrdenacaoProdutividade(12, 2), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(FundoOrdenacaoProdutividade(11, 2), QColor(Qt::white));
    // Written in lower case with blanks around it, the name must still be recognised.
    EXPECT_TRUE(OcultaPorIntegradora(QStringLiteral(" ulmbrook ")));
    EXPECT_FALSE(OcultaPorIntegradora(QStringLiteral("OUTRA")));
}

}  // namespace

// ---------------------------------------------------------------- callbacks setting other components

namespace {

// The first-parity layout in little: the captions from the data in the header, the lines beside
// the weight and low-viability columns (no third weight line: those that exist), the interval
// and the hidden note in the summary.
const char* kModeloLinhas = R"json({
  "formato": "mirel-relatorio", "nome": "Linhas",
  "bandas": {
    "cabecalho": {"altura": 5, "componentes": [
      {"tipo": "campo", "nome": "ppDBNmCampo1", "campo": "nmCampo1", "largura": 20, "altura": 5, "aoImprimir": "ppDBNmCampo1Print"},
      {"tipo": "campo", "nome": "ppDBNmCampo4", "campo": "nmCampo4", "esquerda": 30, "largura": 20, "altura": 5,
       "aoImprimir": "ppDBLeitaoBaixaViabilidadePrint"}]},
    "detalhe": {"altura": 5, "componentes": [
      {"tipo": "linha", "nome": "ppLinePeso1", "esquerda": 1, "largura": 0, "altura": 5},
      {"tipo": "linha", "nome": "ppLinePeso2", "esquerda": 2, "largura": 0, "altura": 5},
      {"tipo": "linha", "nome": "ppLineLeitaoBaixaViabilidade", "esquerda": 3, "largura": 0, "altura": 5},
      {"tipo": "campo", "nome": "ppDBIntervaloEntradaCobertura", "campo": "Intervalo", "esquerda": 10, "largura": 20, "altura": 5,
       "aoImprimir": "ppDBIntervaloEntradaCoberturaPrint"}]},
    "sumario": {"altura": 5, "componentes": [
      {"tipo": "rotulo", "nome": "ppLabelInformativo", "texto": "* nota", "visivel": false, "largura": 40, "altura": 5},
      {"tipo": "linha", "nome": "lnSumario", "esquerda": 50, "largura": 80, "altura": 0, "aoImprimir": "eventoTamanhoColunaPrint"}]}
  }
})json";

// The captions as the data would bring them, where an empty QVariant means that the column is not
// in use, and one interval for each detail row. The counts are totals for the whole document, not
// for a row.
struct CasoLinhas {
    const char* nome;
    QVariant nmPeso, nmBaixaViabilidade;
    QStringList intervalos;
    int linhasPeso, linhasBaixaViabilidade, notas;
};

class CallbacksLinhasTabela : public ::testing::TestWithParam<CasoLinhas> {};

TEST_P(CallbacksLinhasTabela, LinhasENota) {
    const CasoLinhas& c = GetParam();
    auto dados = std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmCampo1", "nmCampo4", "Intervalo"});
    // The captions are repeated in every row, next to the interval, because the header takes them
    // from the data.
    for (const QString& i : c.intervalos) dados->AdicionaLinha({c.nmPeso, c.nmBaixaViabilidade, i});
    TRelatorio r(TModeloRelatorio::LeTexto(kModeloLinhas));
    r.DefineDados(QStringLiteral("ppGeral"), dados);
    RegistraEventosRebanho2(r);
    // Each event named in the template must have found its callback; a misspelt name would
    // otherwise leave a component without its behaviour and go unnoticed.
    EXPECT_EQ(r.EventosNaoLigados(), QStringList());
    const TDocumentoRelatorio doc = r.Gera();
    // Counts the printed items of that name over all pages. A component that stays hidden puts no
    // item on the page, so the count tells whether a callback showed it or hid it.
    const auto conta = [&doc](const char* nome) {
        int n = 0;
        for (const TPaginaRelatorio& p : doc.paginas)
            for (const TItemPagina& i : p.itens) n += i.nome == QLatin1String(nome);
        return n;
    };
    EXPECT_EQ(conta("ppLinePeso1") + conta("ppLinePeso2"), c.linhasPeso);
    // The two weight lines are switched together; the sum alone would also accept one of them
    // printed twice as often.
    EXPECT_EQ(conta("ppLinePeso1"), conta("ppLinePeso2"));
    EXPECT_EQ(conta("ppLineLeitaoBaixaViabilidade"), c.linhasBaixaViabilidade);
    // The note is hidden in the template, so a count of 1 means that the interval's callback, in
    // the detail band, made it visible in time for the summary.
    EXPECT_EQ(conta("ppLabelInformativo"), c.notas);
}

// In the first row two intervals with two weight lines each give 4, one low-viability line each
// gives 2, and the "-10 *" brings the note once. A caption of blanks counts as no caption. The
// note needs the asterisk after a space, so "12*" does not bring it.
INSTANTIATE_TEST_SUITE_P(
    PrimeiroParto, CallbacksLinhasTabela,
    ::testing::Values(CasoLinhas{"PesoEBaixaViabilidade", "Peso Matriz", "Baixa Viab.", {"12", "-10 *"}, 4, 2, 1},
                      CasoLinhas{"SoPeso", "Peso Matriz", QVariant(), {"12", "30"}, 4, 0, 0},
                      CasoLinhas{"SemPesoNemBaixaViabilidade", QVariant(), QVariant(), {"12"}, 0, 0, 0},
                      CasoLinhas{"CaptionEmBrancoNaoConta", "  ", " ", {"-1 *"}, 0, 0, 1},
                      CasoLinhas{"AsteriscoSemEspacoNaoEhNota", QVariant(), QVariant(), {"12*"}, 0, 0, 0}),
    [](const auto& i) { return std::string(i.param.nome); });

// The rule spans the report's column (277 mm of a landscape A4 less 20 mm of margins) less 1.146 mm,
// from its left edge.
TEST(CallbacksLinhas, TamanhoDaColunaNoRelatorio) {
    // A copy of the shared template, to which a page size and margins are added. The replaced text
    // must match the template's first line to the letter, as a replacement that finds nothing
    // changes nothing.
    QByteArray json(kModeloLinhas);
    json.replace(R"("nome": "Linhas",)", R"("nome": "Linhas", "pagina": {"papel": "A4", "orientacao": "paisagem",
        "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},)");
    TRelatorio r(TModeloRelatorio::LeTexto(json));
    auto dados = std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmCampo1", "nmCampo4", "Intervalo"});
    dados->AdicionaLinha({QVariant(), QVariant(), QStringLiteral("1")});
    r.DefineDados(QStringLiteral("ppGeral"), dados);
    RegistraEventosRebanho2(r);
    const TDocumentoRelatorio doc = r.Gera();
    const TItemPagina* regua = nullptr;
    for (const TItemPagina& i : doc.paginas.first().itens)
        if (i.nome == QLatin1String("lnSumario")) regua = &i;
    ASSERT_NE(regua, nullptr);
    // The template puts this rule at 50 with a width of 80. The callback overrides both: it starts
    // at the left margin of 10 and becomes 277 - 1.146 = 275.854 wide.
    EXPECT_DOUBLE_EQ(regua->ret.left(), 10);
    EXPECT_NEAR(regua->ret.width(), 277 - 1.146, 1e-9);
}

}  // namespace

namespace {

// Counts over all pages of a document, for the tests that print from the window and look at lines
// the PDF text does not show.
int contaItens(const TDocumentoRelatorio& doc, const QString& nome) {
    int n = 0;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens) n += i.nome == nome;
    return n;
}

// The farm weighs its sows: the weight columns are captioned "Peso Matriz" and have their lines; M1
// entered after her first covering (20/02/2024, entry moved to 01/03: -10 days), which the note explains.
TEST_F(LancadoresRebanho2, DesempenhoDePrimiparasComPesosENotaDaCoberturaAntesDaEntrada) {
    executa(QStringLiteral("UPDATE emrCobertura SET PesoMatriz = 180 WHERE cdCobertura = %1").arg(r.CobM1C1));
    // 2024 is a leap year: from 20/02 to 29/02 are nine days and one more to 01/03, hence the -10
    // in the row.
    executa(QStringLiteral("UPDATE emrMatriz SET dtEntrada = '2024-03-01' WHERE cdMatriz = %1").arg(r.M1));
    ContextoGranja.flPesoMatriz = QStringLiteral("S");
    ContextoGranja.flLeitoesBaixaViabilidade = QStringLiteral("N");
    TfmrRelManejo& f = escolhe(87, &TfmrRelManejo::btMaternidade);
    periodo(f, "daInicialPrimiparas", "daFinalPrimiparas", QDate(2024, 7, 1), QDate(2024, 7, 31));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Peso Matriz"))) << t.toStdString();
    // The interval carries its asterisk in the same row as the two dates it was worked out from,
    // and the weight is the one given to the covering above.
    EXPECT_TRUE(temLinha(t, {"101", "01/03/2024", "20/02/2024", "-10 *", "180,00", "14/06/2024"})) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("* Cobertura anterior à data de entrada da matriz"))) << t.toStdString();
    EXPECT_EQ(contaItens(doc, QStringLiteral("ppLinePeso1")), 2) << "one per sow";
    EXPECT_EQ(contaItens(doc, QStringLiteral("ppLinePeso3")), 2);
    EXPECT_EQ(contaItens(doc, QStringLiteral("ppLineLeitaoBaixaViabilidade")), 0) << "the farm does not record them";
}

// Neither weighed nor covered before the entry: no weight lines and no note.
TEST_F(LancadoresRebanho2, DesempenhoDePrimiparasSemPesosNemNota) {
    ContextoGranja.flPesoMatriz = QStringLiteral("N");
    // Both flags are the reverse of the previous test's, so between them each group of lines is
    // seen printed and left out.
    ContextoGranja.flLeitoesBaixaViabilidade = QStringLiteral("S");
    TfmrRelManejo& f = escolhe(87, &TfmrRelManejo::btMaternidade);
    periodo(f, "daInicialPrimiparas", "daFinalPrimiparas", QDate(2024, 7, 1), QDate(2024, 7, 31));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Peso Matriz"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Cobertura anterior"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Baixa Viab."))) << t.toStdString();
    EXPECT_EQ(contaItens(doc, QStringLiteral("ppLinePeso1")), 0);
    // Two sows are listed in the period, so the column's line is printed twice.
    EXPECT_EQ(contaItens(doc, QStringLiteral("ppLineLeitaoBaixaViabilidade")), 2);
}

// The hospital card's sections by its type: the complete one lists the lot's movements, the movement
// one its stock movement, the summary neither; each section's rule spans the section (277 - 1.146 mm).
TEST_F(LancadoresRebanho2, FichaDoHospitalMostraAsSecoesDoTipo) {
    LotesDaCreche(r);
    ContextoGranja.flHospital = QStringLiteral("U");
    TfmrRelManejo& f = escolhe(83, &TfmrRelManejo::btGeral);
    auto* tipo = controle<TvdRadioGroup>(f, "rgFichaHospital");
    ASSERT_NE(tipo, nullptr);
    // The first preview is made with the type as the page opens, which is the summary.
    const QString resumida = visualiza(f);
    ASSERT_FALSE(resumida.isEmpty()) << mensagens.join('|').toStdString();
    // The two section titles differ in the middle, so neither contains the other and a plain
    // search can tell them apart.
    EXPECT_FALSE(resumida.contains(QStringLiteral("Movimentação do lote")));
    EXPECT_FALSE(resumida.contains(QStringLiteral("Movimentação de estoque do lote")));

    clica(tipo, 1);
    const QString completa = visualiza(f);
    ASSERT_FALSE(completa.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(completa.contains(QStringLiteral("Movimentação do lote"))) << completa.toStdString();
    EXPECT_TRUE(temLinha(completa, {"02/05/2024", "3"})) << completa.toStdString();
    EXPECT_FALSE(completa.contains(QStringLiteral("Movimentação de estoque do lote")));
    // Without this flag the width check inside the loop would pass when the rule is not printed at
    // all.
    bool regua = false;
    // Read before the next preview, because visualiza replaces doc; here it still holds the
    // complete card.
    for (const TItemPagina& i : doc.paginas.last().itens)
        if (i.nome == QLatin1String("lnSecaoMovimentos")) {
            regua = true;
            EXPECT_NEAR(i.ret.width(), 277 - 1.146, 1e-6);
        }
    EXPECT_TRUE(regua);

    clica(tipo, 2);
    const QString movimentacao = visualiza(f);
    ASSERT_FALSE(movimentacao.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(movimentacao.contains(QStringLiteral("Movimentação de estoque do lote"))) << movimentacao.toStdString();
    EXPECT_FALSE(movimentacao.contains(QStringLiteral("Movimentação do lote")));
    EXPECT_TRUE(f.findChildren<TfvdFormPercentual2002*>().isEmpty()) << "the progress window is freed";
}

}  // namespace
