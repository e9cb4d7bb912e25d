// The lots in a phase, their delivery/sale forecast, the lot sales and the production-cost
// statement's drill-down, printed from the report centre as a user prints them (item chosen, page
// filled, Visualizar, the previewed document read back from PDF), and what they decide without a
// window (templates, phase lists and sale kinds, the list behind each statement account).
#include "reports/centre/CustoProducaoContas.h"
#include "reports/centre/LancadoresLotesFase.h"
#include "reports/centre/TfmrRelManejo.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "HiperlinksTeste.h"
#include "JanelaRelManejoTeste.h"

// ---------------------------------------------------------------- rules without a window

namespace {

// One row of the template table. localizacao is passed to ModeloLotesFase but not to
// ModeloPrevisaoEntregaVenda, which does not take it. An empty lotes or previsao is an expected
// result in its own right: that combination has no template.
struct CasoModelo {
    const char* nome;
    int tipo;
    const char* sistema;
    const char* localizacao;
    bool parceiro;
    const char* lotes;     // lots in a phase
    const char* previsao;  // the forecast
};
class ModelosLotesFase : public ::testing::TestWithParam<CasoModelo> {};

// Each row checks both functions with the same type, system and partner flag, so a change to one
// that should not touch the other shows up here.
TEST_P(ModelosLotesFase, PeloTipo) {
    const CasoModelo& c = GetParam();
    EXPECT_EQ(ModeloLotesFase(c.tipo, QLatin1String(c.sistema), QLatin1String(c.localizacao), c.parceiro), QLatin1String(c.lotes));
    EXPECT_EQ(ModeloPrevisaoEntregaVenda(c.tipo, QLatin1String(c.sistema), c.parceiro), QLatin1String(c.previsao));
}

// For type 0 the system and the partner flag decide together: "T" alone gives mrLotesFaseT.rtm,
// but "T" with the partner flag falls back to mrLotesFase.rtm. For type 3 the location decides:
// "L" and "A" have a template, "M" has none, and the forecast has none in any of the three. nome
// becomes the test's suffix, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, ModelosLotesFase,
    ::testing::Values(CasoModelo{"ResumidoCicloCompleto", 0, "C", "N", false, "mrLotesFase.rtm", "mrLotesFase.rtm"},
                      CasoModelo{"ResumidoTerminador", 0, "T", "N", false, "mrLotesFaseT.rtm", "mrLotesFaseT.rtm"},
                      CasoModelo{"ResumidoTerminadorPorParceiro", 0, "T", "N", true, "mrLotesFase.rtm", "mrLotesFase.rtm"},
                      CasoModelo{"Completo", 1, "C", "N", false, "mrLotesFaseCompleto.rtm", "mrLotesFaseCompleto.rtm"},
                      CasoModelo{"SomenteSaldos", 2, "C", "N", false, "mrLotesFaseSaldo.rtm", "mrLotesFaseSaldo.rtm"},
                      CasoModelo{"LocalizacaoDosLeitoes", 3, "C", "L", false, "mrLotesFaseLocalizacao.rtm", ""},
                      CasoModelo{"LocalizacaoDeTodos", 3, "C", "A", false, "mrLotesFaseLocalizacao.rtm", ""},
                      CasoModelo{"LocalizacaoSoDeMatrizesNadaImprime", 3, "C", "M", false, "", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// fases and tipos are comma-separated lists compared as exact text. Order, spacing and the quotes
// around the kinds all count: "4,7" would not match "7,4".
struct CasoVendas {
    const char* nome;
    int fase;
    bool desclassificados;
    const char* creche;
    const char* fases;
    const char* tipos;
};
class VendasLotesFases : public ::testing::TestWithParam<CasoVendas> {};

TEST_P(VendasLotesFases, FasesETipos) {
    const CasoVendas& c = GetParam();
    const TFiltroVendasLotes f = FiltroVendasLotes(c.fase, c.desclassificados, QLatin1String(c.creche));
    EXPECT_EQ(f.fases, QLatin1String(c.fases));
    EXPECT_EQ(f.tipos, QLatin1String(c.tipos));
}

// The phase asked for is not always the phase searched. Phase 2 becomes 0; phase 4 gains 7 only
// when declassified animals are wanted; phase 3 gains 7 in that case only if creche is "N", since
// with "S" the nursery row takes it. The kinds depend on the flag alone: 'N' without it, 'N','L'
// with it.
INSTANTIATE_TEST_SUITE_P(Casos, VendasLotesFases,
                         ::testing::Values(CasoVendas{"MaternidadeEhFaseZero", 2, false, "S", "0", "'N'"},
                                           CasoVendas{"MaternidadeComDesclassificados", 2, true, "S", "0", "'N','L'"},
                                           CasoVendas{"CrecheComDesclassificados", 4, true, "S", "4,7", "'N','L'"},
                                           CasoVendas{"CrecheSemDesclassificados", 4, false, "S", "4", "'N'"},
                                           CasoVendas{"PreCrecheSemCreche", 3, true, "N", "3,7", "'N','L'"},
                                           CasoVendas{"PreCrecheComCreche", 3, true, "S", "3", "'N','L'"},
                                           CasoVendas{"Terminacao", 6, true, "S", "6", "'N','L'"}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The chosen key comes first and the other two keep the order date, lot, entity behind it, so
// index 1 gives lot, date, entity. Phase 6 has a template of its own, while 2 and 4 share one.
TEST(VendasLotes, OrdemEModelo) {
    EXPECT_EQ(OrdemVendasLotes(0), QStringLiteral("dtMovimentacao, nmLote, nmEntidade"));
    EXPECT_EQ(OrdemVendasLotes(1), QStringLiteral("nmLote, dtMovimentacao, nmEntidade"));
    EXPECT_EQ(OrdemVendasLotes(2), QStringLiteral("nmEntidade, dtMovimentacao, nmLote"));
    EXPECT_EQ(ModeloVendasLotes(6), QStringLiteral("mrGeralLoteTerminacao.rtm"));
    EXPECT_EQ(ModeloVendasLotes(2), QStringLiteral("mrGeralLote.rtm"));
    EXPECT_EQ(ModeloVendasLotes(4), QStringLiteral("mrGeralLote.rtm"));
}

// titulo holds accented text such as "Ração", so it is read as UTF-8, while the other strings are
// plain ASCII. An empty acesso means that the account asks for no access item.
struct CasoConta {
    const char* nome;
    int conta;
    TListaCustoProducao lista;
    const char* modelo;
    const char* titulo;
    const char* acesso;
};
class ContasCustoProducao : public ::testing::TestWithParam<CasoConta> {};

// Checks the four parts of the answer together, because accounts can share some of them: 3 and 6
// use the same template but differ in list, title and access item.
TEST_P(ContasCustoProducao, ListaPorConta) {
    const CasoConta& c = GetParam();
    const TItemCustoProducao i = ItemCustoProducao(c.conta, QStringLiteral("Macho"));
    EXPECT_EQ(i.lista, c.lista);
    EXPECT_EQ(i.modelo, QLatin1String(c.modelo));
    EXPECT_EQ(i.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(i.itemAcesso, QLatin1String(c.acesso));
}

using L = TListaCustoProducao;
// The sign does not tell the kind of account. Here -2 is vaccines and -1 and 0 are feed, yet -3 is
// an ordinary financial account like 8. Accounts 1 to 7 are the fixed purchase and sale lists, and
// of these only 6 and 7 carry access item 333. A new special number needs its own row, or it would
// be expected among the financial movements.
INSTANTIATE_TEST_SUITE_P(
    Casos, ContasCustoProducao,
    ::testing::Values(CasoConta{"ContaFinanceira8", 8, L::MovimentosConta, "mrItemDetalheCustoProducao.rtm", "Contas", ""},
                      CasoConta{"ContaFinanceiraNegativa", -3, L::MovimentosConta, "mrItemDetalheCustoProducao.rtm", "Contas", ""},
                      CasoConta{"CompraDeMatriz", 1, L::CompraMatrizes, "mrEntradaMatriz.rtm", "Compra de Matriz", ""},
                      CasoConta{"CompraDeMacho", 2, L::CompraMachos, "mrEntradaReprodutor.rtm", "Compra de Macho", ""},
                      CasoConta{"CompraDeLotes", 3, L::CompraLotes, "mrGeralLote.rtm", "Compra", ""},
                      CasoConta{"VendaDeMatriz", 4, L::VendaMatrizes, "mrVendaMatriz.rtm", "Venda de Matriz", ""},
                      CasoConta{"VendaDeMacho", 5, L::VendaMachos, "mrVendaReprodutor.rtm", "Venda de Macho", ""},
                      CasoConta{"VendaDeLeitoes", 6, L::VendaLotesLeitoes, "mrGeralLote.rtm", "Venda", "333"},
                      CasoConta{"VendaDeTerminados", 7, L::VendaLotesTerminados, "mrGeralLoteTerminacao.rtm", "Venda", "333"},
                      CasoConta{"Vacinas", -2, L::ConsumoVacinas, "mrVacinaConsumoGroupVacina.rtm", "Consumo de Vacina/Medicamento", ""},
                      CasoConta{"RacaoMenosUm", -1, L::ConsumoRacao, "mrfabRacaoConsumo.rtm", "Consumo de Ração", ""},
                      CasoConta{"RacaoZero", 0, L::ConsumoRacao, "mrfabRacaoConsumo.rtm", "Consumo de Ração", ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- printed from the window

// Nursery lot 51: 50 piglets born on 10/04/2024 entered on 01/05/2024; 10 sold on 20/05/2024 for
// 1 500 (phase 0 of a segregated-weaning farm's maternity sale too, below).
class LancadoresLotesFase : public TJanelaRelManejoTeste {
protected:
    // The base SetUp runs first because the inserts go through r. The history row repeats the lot,
    // phase and entry date of the movement, so keep the two in step when changing either.
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        r.InsereLoteComDatas(51, QStringLiteral("L51"), QStringLiteral("4"), {}, QDate(2024, 4, 10));
        movimento(51, 4, "D", QDate(2024, 5, 1), 50);
        r.Executa(QStringLiteral("INSERT INTO emrHistoricoLote (cdHistoricoLote, cdEmpresa, cdLote, cdFase, dtEntrada) "
                                 "VALUES (951, 1, 51, 4, '2024-05-01')"));
    }
    // Inserts one movement and returns its key. quantidade is signed: entries are positive and
    // sales negative, as in -10 for ten animals sold. The birth date is fixed at 10/04/2024, the
    // same as lot 51's.
    int movimento(int lote, int fase, const char* tipo, const QDate& data, int quantidade, const char* venda = "", double valor = 0) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QString::fromLatin1(tipo);
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = QDate(2024, 4, 10);
        m.tipoVenda = QString::fromLatin1(venda);
        const int c = r.InsereMovimento(m);
        // The value is written afterwards by key. A valor of 0 skips the update and leaves the
        // column as InsereMovimento wrote it.
        if (valor) r.Executa(QStringLiteral("UPDATE emrMovAnimais SET Valor = %1 WHERE cdMovAnimais = %2").arg(valor).arg(c));
        return c;
    }
    // Clicks the phase button passed as a member pointer, then selects the item, processing events
    // after each so that the item is chosen on a window that has already reacted to the phase. The
    // final check catches an item that was not accepted for that phase.
    TfmrRelManejo& escolhe(int item, QAbstractButton* TfmrRelManejo::*fase) {
        // A window already open is used again, so fields filled earlier in the same test keep
        // their values.
        TfmrRelManejo& f = janela ? *janela : abre();
        (f.*fase)->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(item);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), item);
        return f;
    }
    // Presses Visualizar and returns the text of the previewed document, or an empty string if no
    // preview came. The hook has to be set before the click, as it is what captures the document.
    // Each call overwrites relatorio.pdf, but the text returned earlier is a separate string and
    // stays usable.
    QString visualiza(TfmrRelManejo& f) {
        // Reset on each call, so that a preview from an earlier print cannot pass for one of this
        // print.
        previas = 0;
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("relatorio.pdf")));
    }
    // Finds a control by object name among the descendants of vdPageControl1. Both the name and
    // the type T must match, since callers use the pointer at once.
    template <class T>
    T* controle(TfmrRelManejo& f, const char* nome) {
        T* c = f.vdPageControl1->findChild<T*>(QLatin1String(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // True if the pieces occur in this order on one line of the text. {"L51", "50"} becomes
    // L51[^\n]*50: anything may stand between them except a line break. Each piece is matched as a
    // substring, so it may also be part of a longer number.
    static bool temLinha(const QString& texto, const QStringList& pedacos) {
        QStringList escapados;
        // Escaped so that dots and other pattern signs in a piece stand for themselves.
        for (const QString& p : pedacos) escapados << QRegularExpression::escape(p);
        return texto.contains(QRegularExpression(escapados.join(QStringLiteral("[^\\n]*"))));
    }
    // Takes a file name, unlike visualiza, so that documents of one test can be written side by
    // side.
    QString pdf(const TDocumentoRelatorio& d, const char* nome) { return TextoDoPdf(d, pasta.filePath(QLatin1String(nome))); }

    // Deleted together with the fixture, and the PDFs with it.
    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    // Previews shown since the last call of visualiza began.
    int previas = 0;
};

TEST_F(LancadoresLotesFase, LotesNaCrecheNaDataDoEstoque) {
    TfmrRelManejo& f = escolhe(42, &TfmrRelManejo::btCreche);
    // the item's index is the report type, balances included
    ASSERT_GE(f.rgTipoLotesFase->Items().size(), 3);
    EXPECT_EQ(f.rgTipoLotesFase->Items().at(2), QStringLiteral("Somente saldos"));
    EXPECT_TRUE(f.gbDatasLotes->isVisibleTo(&f));
    EXPECT_FALSE(f.gbPrevisaoLotes->isVisibleTo(&f));
    // A stock date after the entry of 01/05/2024, so the 50 piglets are already in the phase.
    f.edDataLotes->SetData(QDate(2024, 6, 1));
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"L51", "01/05/2024", "50"})) << t.toStdString();
    // completo: the entries and exits in their columns
    f.rgTipoLotesFase->SetItemIndex(1);
    const QString completo = visualiza(f);
    ASSERT_FALSE(completo.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(completo, {"L51", "01/05/2024"})) << completo.toStdString();
}

// Window counterpart of the table row for type 3 with location "M", where the template name is
// empty.
TEST_F(LancadoresLotesFase, LocalizacaoSemLocalDosLeitoesNadaImprimeNemAvisa) {
    // Set before escolhe opens the window, so that the page is built for this kind of farm.
    ContextoGranja.flLocalizacao = QStringLiteral("M");
    TfmrRelManejo& f = escolhe(42, &TfmrRelManejo::btCreche);
    // the page offers no location type on this farm; asked for anyway, nothing happens
    EXPECT_EQ(f.rgTipoLotesFase->Items().size(), 3);
    // Puts in the fourth entry by hand, because index 3 is the location type and the list offered
    // here ends at 2.
    f.rgTipoLotesFase->SetItems({QStringLiteral("Resumido"), QStringLiteral("Completo"), QStringLiteral("Somente saldos"), QStringLiteral("Localização")});
    f.rgTipoLotesFase->SetItemIndex(3);
    EXPECT_TRUE(visualiza(f).isEmpty());
    // The empty text is not enough on its own: no preview and no message together tell this silent
    // case from the no-data case, which gives one warning.
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(LancadoresLotesFase, PrevisaoDeEntregaPorIdade) {
    TfmrRelManejo& f = escolhe(45, &TfmrRelManejo::btCreche);
    EXPECT_TRUE(f.gbPrevisaoLotes->isVisibleTo(&f));
    EXPECT_FALSE(f.gbDatasLotes->isVisibleTo(&f));
    // Selects by age instead of by period, so the two age fields below are the ones that count.
    controle<QRadioButton>(f, "rbPrevisaoLotesIdade")->setChecked(true);
    // born on 10/04/2024: its age today is far above 30 days
    controle<TvdEdit>(f, "edIdadeDeLotes")->setText(QStringLiteral("30"));
    // An empty upper age sets no limit; with only 30 as the lower one, L51 is still listed however
    // old it has become.
    controle<TvdEdit>(f, "edIdadeAteLotes")->setText(QString());
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"L51", "01/05/2024", "50"})) << t.toStdString();
    // no lot that young: the no-data warning, no preview
    controle<TvdEdit>(f, "edIdadeDeLotes")->setText(QStringLiteral("0"));
    controle<TvdEdit>(f, "edIdadeAteLotes")->setText(QStringLiteral("5"));
    mensagens.clear();
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
}

// Nursery goals that give a projection: exit at 63 days, projected to 25 kg at 63 days with a
// discount of 5 per 100. L51, born on 10/04/2024, leaves on 10/04 + 63 days = 12/06/2024; with 70
// days typed on the page, on 10/04 + 70 days = 19/06/2024.
TEST_F(LancadoresLotesFase, PrevisaoDeEntregaPorPeriodoPelaIdadeDeSaida) {
    // Goals and conversion figures are set before the window opens and the forecast is computed.
    ContextoGranja.DefineMeta(QStringLiteral("IdadeSaida_C"), 63);
    ContextoGranja.conversao.insert(QStringLiteral("C"), TParametrosConversao{63, 25, 5});
    TfmrRelManejo& f = escolhe(45, &TfmrRelManejo::btCreche);
    controle<QRadioButton>(f, "rbPrevisaoLotesPeriodo")->setChecked(true);
    f.rgTipoLotesFase->SetItemIndex(0);
    // With no age typed, the exit age comes from the goal of 63 days.
    f.edIdadeMinimaLotes->setText(QString());
    // Fills both ends of the period, clears old messages and prints, so the message count checked
    // after each call belongs to that print alone.
    const auto periodo = [&](const QDate& de, const QDate& ate) {
        controle<TvdDate>(f, "edInicioPrevLotes")->SetData(de);
        controle<TvdDate>(f, "edFimPrevLotes")->SetData(ate);
        mensagens.clear();
        return visualiza(f);
    };
    QString t = periodo(QDate(2024, 6, 1), QDate(2024, 6, 15));
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    // The date counts 20 days left in April, 31 in May and 12 in June, 63 in all, and falls inside
    // the period of 1 to 15 June.
    EXPECT_TRUE(temLinha(t, {"L51", "01/05/2024", "12/06/2024"})) << t.toStdString();
    // the day after the forecast: nothing to deliver, the no-data warning and no preview
    EXPECT_TRUE(periodo(QDate(2024, 6, 13), QDate(2024, 6, 30)).isEmpty());
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join('|').toStdString();
    // 70 days typed move the forecast a week on, into that period and out of the first one
    f.edIdadeMinimaLotes->setText(QStringLiteral("70"));
    t = periodo(QDate(2024, 6, 13), QDate(2024, 6, 30));
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"L51", "01/05/2024", "19/06/2024"})) << t.toStdString();
    // The typed age replaces the goal instead of adding a second forecast, so the old date must be
    // gone.
    EXPECT_FALSE(t.contains(QStringLiteral("12/06/2024")));
    // 19/06/2024 lies after the end of this period, which had listed the lot while the goal
    // applied.
    EXPECT_TRUE(periodo(QDate(2024, 6, 1), QDate(2024, 6, 15)).isEmpty());
}

TEST_F(LancadoresLotesFase, VendasDaMaternidadeComEsemDesclassificados) {
    // Set before the window opens, like the other farm settings in these tests.
    ContextoGranja.flSPS = QStringLiteral("D");
    // the maternity's sales are phase 0: 10 sold for 1 500, 2 declassified for 100
    movimento(51, 0, "V", QDate(2024, 5, 20), -10, "N", 1500);
    // Kind "L" marks the declassified sale, the one the check box brings in or leaves out.
    movimento(51, 0, "V", QDate(2024, 5, 21), -2, "L", 100);
    // a nursery sale is no maternity sale
    movimento(51, 4, "V", QDate(2024, 5, 22), -5, "N", 999);
    TfmrRelManejo& f = escolhe(82, &TfmrRelManejo::btMaternidade);
    controle<TvdDate>(f, "edInicioVendasLotes")->SetData(QDate(2024, 1, 1));
    controle<TvdDate>(f, "edFimVendasLotes")->SetData(QDate(2024, 12, 31));
    // The box starts checked, so the first print includes both kinds without touching it.
    EXPECT_TRUE(controle<TvdCheckBox>(f, "ckDesclassificadosVendas")->Checked());
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(t, {"20/05/24", "L51", "Maternidade", "10"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"21/05/24", "L51", "Maternidade", "2"})) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("22/05/24"))) << t.toStdString();
    // Two records and 10 + 2 = 12 animals. The 5 sold in the nursery would make it 3 and 17 if
    // phase 4 slipped in.
    EXPECT_TRUE(temLinha(t, {"Total de registros:", "2", "12"})) << t.toStdString();
    // without the declassified piglets only the normal sale
    controle<TvdCheckBox>(f, "ckDesclassificadosVendas")->SetChecked(false);
    const QString normais = visualiza(f);
    ASSERT_FALSE(normais.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(temLinha(normais, {"20/05/24", "L51", "10"})) << normais.toStdString();
    EXPECT_FALSE(normais.contains(QStringLiteral("21/05/24"))) << normais.toStdString();
}

// ---------------------------------------------------------------- the cost statement's accounts

// Lot 70, finishing: fed 3 000 kg at 1.00 on 01/02/2024; finance account 8 paid 400 on
// 05/03/2024, apportioned to the breeding phases.
class ContasCustoProducaoJanela : public LancadoresLotesFase {
protected:
    // Builds on the parent's data, so lot 51 is present here too. The rows refer to each other by
    // key: feed 901 is bought in 801 and used up in 802, which names 801 as its origin.
    void SetUp() override {
        LancadoresLotesFase::SetUp();
        r.InsereLote(70, QStringLiteral("F"));
        movimento(70, 6, "C", QDate(2024, 1, 10), 100);
        r.Executa(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao, cdGrupoRacao, flIntegradora) VALUES (901, 'TERMINACAO', 2, 'N')"));
        r.Executa(QStringLiteral("INSERT INTO efabTipoRacao (cdRacao, cdEmpresa, flSituacao) VALUES (901, 1, 'A')"));
        // The purchase carries the unit price of 1. The consumption row has none of its own and
        // only points back here, so 3 000 kg stand for 3 000.
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "vlUnitario, cdRacao) VALUES (801, 1, '2024-01-05', 'C', 3000, 1, 901)"));
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, "
                                 "cdFase, cdLote, cdOrigemLancamento, cdRacao) VALUES (802, 1, '2024-02-01', 'U', -3000, 6, 70, 801, 901)"));
        // The shares add up to 100: 50 for reproduction and 50 for maternity, with nothing for
        // finishing, where the feed was used.
        r.Executa(QStringLiteral("INSERT INTO emrContaRateioFase (cdConta, cdEmpresa, rateioReproducao, rateioMaternidade, rateioPreCreche, "
                                 "rateioCreche, rateioRecria, rateioTerminacao) VALUES (8, 1, 50, 50, 0, 0, 0, 0)"));
        // The payment is stored as -400, while the list of the account is expected to show it as
        // 400,00.
        r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, dtMovimento, flSituacao, Obs) "
                                 "VALUES (701, 8, 1, -400, '2024-03-05', 'F', 'PAGO A VISTA')"));
    }
    // The complete statement by phase for 2024 on screen.
    TfmrRelManejo& custo() {
        // Item 74 is reached through the general button, not through a phase. The dates span all
        // of 2024 and so cover the feed of February and the payment of March.
        TfmrRelManejo& f = escolhe(74, &TfmrRelManejo::btGeral);
        controle<TvdRadioGroup>(f, "rgAgrupamentoCustoProducao")->SetItemIndex(1);
        controle<TvdRadioGroup>(f, "rgTipoCustoProducao")->SetItemIndex(1);
        controle<TvdDate>(f, "edInicioCusto")->SetData(QDate(2024, 1, 1));
        controle<TvdDate>(f, "edFimCusto")->SetData(QDate(2024, 12, 31));
        ProcessaJanelaRelManejo();
        return f;
    }
    // The statement printed, then the line of the account clicked: what the linked list showed.
    QList<TDocumentoRelatorio> clicaConta(int conta) {
        // Prepares the statement, registers the click and only then prints, because the linked
        // list opens while the statement's preview is being handled. The returned documents hold
        // the statement first and the list second, or the statement alone if the click led
        // nowhere.
        TfmrRelManejo& f = custo();
        TPrevias p;
        // conta is captured by value, as the handler runs later, during the click on Visualizar.
        p.clique[1] = [conta](TfvdFormPreview2002& v) {
            QStringList chaves;
            // Clickable areas of the ppDBConta field carry the account number as their key. The
            // first match is clicked and the search ends, so an account with several lines still
            // opens one list.
            for (const TAreaClicavel& a : AreasDe(v.Documento(), QStringLiteral("ppDBConta"))) {
                if (a.chave == conta) {
                    ClicaArea(v, a);
                    return;
                }
                // Kept only for the failure text, which then shows the accounts that the statement
                // did print.
                chaves << QString::number(a.chave);
            }
            ADD_FAILURE() << "no statement line of account " << conta << " among " << chaves.join(',').toStdString();
        };
        p.Liga(f);
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        return p.docs;
    }
};

TEST_F(ContasCustoProducaoJanela, LinhaDaConta8ListaOsMovimentosDaConta) {
    const QList<TDocumentoRelatorio> docs = clicaConta(8);
    // The statement and the list. This has to stop the test, as the next line reads the second
    // document.
    ASSERT_EQ(docs.size(), 2) << mensagens.join('|').toStdString();
    const QString t = pdf(docs.at(1), "conta8.pdf");
    EXPECT_TRUE(t.contains(QStringLiteral("Contas"))) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"05/03/2024", "PAGO A VISTA", "400,00"})) << t.toStdString();
    EXPECT_TRUE(temLinha(t, {"Total", "400,00"})) << t.toStdString();
    // The feed use falls in the same year, so its absence shows that the list is limited by
    // account and not just by date.
    EXPECT_FALSE(t.contains(QStringLiteral("TERMINACAO"))) << "the account's movements, no feed";
}

TEST_F(ContasCustoProducaoJanela, LinhaDaRacaoListaOConsumo) {
    // the statement's feed line carries account -1
    const QList<TDocumentoRelatorio> docs = clicaConta(-1);
    ASSERT_EQ(docs.size(), 2) << mensagens.join('|').toStdString();
    const QString t = pdf(docs.at(1), "racao.pdf");
    EXPECT_TRUE(temLinha(t, {"01/02/2024", "TERMINACAO"})) << t.toStdString();
    // The consumption is stored as -3000 but appears with a thousands separator.
    EXPECT_TRUE(t.contains(QStringLiteral("3.000"))) << t.toStdString();
}

TEST_F(ContasCustoProducaoJanela, ContaMenosUmTambemEhRacaoEUmAnoSemMovimentosAvisa) {
    // Opens the window without choosing an item: the list is called directly, so neither the
    // statement nor a click on it is involved.
    TfmrRelManejo& f = abre();
    TPrevias p;
    p.Liga(f);
    // The query is handed over as a unique_ptr, so each call needs a new one.
    f.ListaItensCustoProducao(std::make_unique<TvdQuery>(&r.Conexao()), -1, QDate(2024, 1, 1), QDate(2024, 12, 31));
    ProcessaJanelaRelManejo();
    ASSERT_EQ(p.docs.size(), 1) << mensagens.join('|').toStdString();
    EXPECT_EQ(p.titulos.value(0), QStringLiteral("Consumo de Ração"));
    EXPECT_TRUE(pdf(p.docs.at(0), "racao2.pdf").contains(QStringLiteral("TERMINACAO")));
    EXPECT_TRUE(f.TituloHiperlink.isEmpty()) << "put back after the list";
    // nothing in a year without movements: the information, no list
    mensagens.clear();
    // Every row of the fixture is dated 2024, which leaves 2023 empty for account 8.
    f.ListaItensCustoProducao(std::make_unique<TvdQuery>(&r.Conexao()), 8, QDate(2023, 1, 1), QDate(2023, 12, 31));
    ProcessaJanelaRelManejo();
    // Still the one preview from the feed list, so the second call showed none.
    EXPECT_EQ(p.docs.size(), 1);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não foram encontradas informações para os parâmetros informados.")});
}

TEST_F(ContasCustoProducaoJanela, SemOItem333AsVendasSaoRecusadas) {
    TfmrRelManejo& f = abre();
    vdAplicacao.SetUsuario(QStringLiteral("77"));
    // Denies item 333 to user 77, the user set just above. The two numbers must agree or the
    // denial would not apply to him.
    r.Conexao().ExecutaComando(QStringLiteral("INSERT INTO evdAcessoUsuario (cdUsuario, cdItemAcesso, flPermissao) VALUES (77, 333, 'N')"));
    TPrevias p;
    p.Liga(f);
    // Accounts 6 and 7 are the two that carry access item 333 in the table above. SCOPED_TRACE
    // names the account in a failure.
    for (const int conta : {6, 7}) {
        SCOPED_TRACE(conta);
        mensagens.clear();
        f.ListaItensCustoProducao(std::make_unique<TvdQuery>(&r.Conexao()), conta, QDate(2024, 1, 1), QDate(2024, 12, 31));
        // The exact text matters: the fixture holds no sales, so only the wording tells a refusal
        // from a list that found no data.
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Usuário sem permissão de acesso ao relatório do hiperlink.")});
    }
    EXPECT_TRUE(p.docs.isEmpty());
    // the other accounts stay open to him
    mensagens.clear();
    // Account 8 has an empty access item, so the same user gets its list, the only document
    // captured in this test.
    f.ListaItensCustoProducao(std::make_unique<TvdQuery>(&r.Conexao()), 8, QDate(2024, 1, 1), QDate(2024, 12, 31));
    EXPECT_EQ(p.docs.size(), 1) << mensagens.join('|').toStdString();
}

}  // namespace
