// The lot card dialog on the herd fixture: the lots it offers, the options it keeps, the cost
// tables rebuilt once, the refusal of an empty lot and the colours of the card's indices.
#include <QLabel>

#include "core/app/GlobaisGranja.h"
#include "core/db/vdConnection.h"
#include "core/herd/CoresMeta.h"
#include "core/text/Mensagem.h"
#include "core/util/Ini.h"
#include "data/herd/TesteRebanhoBase.h"
#include "events/hub/TfmrFiltroRelFichaLote.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "support/PdfTeste.h"
#include "reportengine/Pintor.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

namespace {

// Counts the rebuilds of the cost work tables instead of running them.
class TFichaLoteContada : public TfmrFiltroRelFichaLote {
public:
    using TfmrFiltroRelFichaLote::TfmrFiltroRelFichaLote;
    int recalculos = 0;

protected:
    // Keeps the work tables untouched, so a test can assert how often Imprime asks for a rebuild
    // without needing cost data.
    void RecalculaCustos() override { ++recalculos; }
};

// Fixture for the dialog: it points the application at the fixture's own connection and collects
// messages in `mensagens` instead of showing them, so a refusal can be asserted by its text and no
// test stops at a message box.
class TFichaLoteTeste : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        vdAplicacao.SetADOConnection(&r.Conexao());
        // The handler captures this fixture, so TearDown must remove it; left in place, a message
        // in a later test would write into a destroyed object.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            // Every message gets this same answer.
            return 6;
        });
    }
    // Undoes SetUp in reverse order, so the application no longer holds the connection when the
    // base class tears its own part down.
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        vdAplicacao.SetADOConnection(nullptr);
        TTesteRebanho::TearDown();
    }
    // The lot's situation and the phase of its entry are separate arguments, so a lot can be in
    // situation "5" and still have its animals in phase 7.
    void loteComEntrada(int lote, const QString& situacao, int fase) {
        r.InsereLote(lote, situacao);
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = "E";
        m.data = QDate(2025, 3, 1);
        m.quantidade = 30;
        m.nascimento = QDate(2025, 1, 1);
        grava(m);
    }
    // F lets a test open a subclass, such as TFichaLoteContada, through the same steps.
    template <class F = TfmrFiltroRelFichaLote>
    std::unique_ptr<F> Abre(int fase) {
        auto f = std::make_unique<F>(nullptr, &r.Conexao());
        // The unique_ptr owns the form. With this attribute on, close() would delete it as well
        // and the pointer would free it a second time.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        // Set before show(), so that whatever the form loads on opening already sees the phase.
        f->Fase = fase;
        f->show();
        QApplication::processEvents();
        return f;
    }
    // The lots the lookup offers.
    QStringList oferecidos(TfmrFiltroRelFichaLote& f) {
        TvdQuery q(&r.Conexao());
        // Runs the lookup's own SQL, so the tests check the filter the dialog really built rather
        // than a copy of it.
        q.SQL() = f.seLote->Config.vdSQL;
        q.Open();
        QStringList l;
        for (q.First(); !q.Eof(); q.Next()) l << q.FieldByName("cdLote").AsString().trimmed();
        // Sorted as text, so the comparison doesn't depend on the order of the query.
        l.sort();
        return l;
    }
    // A rearing lot: 30 piglets bought on 1 March 2025 (born 1 January, 600 kg), 3 dead on
    // 20 March, 27 sold on 30 April (1 620 kg). Mortality 10 %.
    void loteRecria(int lote) {
        r.InsereLote(lote, "5");
        // Quantities are signed, with exits negative: 30 - 3 - 27 leaves the lot empty. Weights
        // are totals for the movement, so the animals come in at 600 / 30 = 20 kg and leave at
        // 1620 / 27 = 60 kg.
        auto mov = [&](const char* tipo, QDate data, int quantidade, double peso, const char* venda = "") {
            TMovimentoTeste m;
            m.lote = lote;
            m.fase = 5;
            m.tipo = tipo;
            m.data = data;
            m.quantidade = quantidade;
            m.nascimento = QDate(2025, 1, 1);
            m.peso = peso;
            m.tipoVenda = venda;
            grava(m);
        };
        mov("C", QDate(2025, 3, 1), 30, 600);
        mov("O", QDate(2025, 3, 20), -3, 0);
        mov("V", QDate(2025, 4, 30), -27, 1620, "N");
    }
    // Prints the chosen card of the lot and gives back what the preview received.
    TDocumentoRelatorio imprime(TfmrFiltroRelFichaLote& f, int lote) {
        TDocumentoRelatorio doc;
        // The handler holds a reference to the local document, so it is good for this call only; a
        // later print on the same form must install its own, as calling imprime again does. If the
        // form refuses to print, the handler isn't run and the document comes back with no pages.
        f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        f.seLote->PesquisaCodigo(QString::number(lote));
        f.Imprime(true);
        return doc;
    }
    // The bar marks where one text ends, which lets a test search for a heading together with its
    // end.
    static QString texto(const TDocumentoRelatorio& doc) {
        QStringList l;
        for (int i = 0; i < doc.NumPaginas(); ++i) l << doc.Textos(i);
        return l.join(QLatin1Char('|'));
    }
    // Gives the first item with that name in page order, or null. The pointer leads into the
    // document passed in, so that document must be kept in a variable while the item is used.
    static const TItemPagina* item(const TDocumentoRelatorio& doc, const QString& nome) {
        for (const TPaginaRelatorio& p : doc.paginas)
            for (const TItemPagina& i : p.itens)
                if (i.nome == nome) return &i;
        return nullptr;
    }
    QStringList mensagens;
};

TEST_F(TFichaLoteTeste, FaseDesclassificadosDeGranjaDOfereceSoOLoteDesclassificado) {
    loteComEntrada(-2001, "7", 7);
    loteComEntrada(70, "5", 7);
    // Both lots have an entry in phase 7, so the system "D" alone must keep lot 70 out of the
    // list.
    ContextoGranja.flSPS = "D";
    auto f = Abre(7);
    EXPECT_EQ(oferecidos(*f), QStringList{"-2001"});
    ContextoGranja.flSPS = "C";
    auto g = Abre(7);
    EXPECT_TRUE(oferecidos(*g).contains("70"));  // any other system: the phase's lots
}

TEST_F(TFichaLoteTeste, OpcoesGuardadasVoltamNaProximaAbertura) {
    GravaValorINI("Sistema", "TelaFiltroFichaLote", "TipoVisualizacao", "2");
    GravaValorINI("Sistema", "TelaFiltroFichaLote", "InfoAdicional", "S");
    auto f = Abre(5);
    EXPECT_EQ(f->rgOrdenarPor->ItemIndex(), 2);
    EXPECT_EQ(f->ModeloEscolhido(), "mrFichaLoteDeMovimentacao.rtm");
    EXPECT_TRUE(f->ckFichaLoteInfoAdicional->Checked());
    EXPECT_FALSE(f->ckTarefas->Checked());
    f->ckTarefas->SetChecked(true);
    f->rgOrdenarPor->SetItemIndex(1);
    // Closing is what saves the options: the three values read next come from the INI file, not
    // from the form.
    f->close();
    EXPECT_EQ(LeValorINI("Sistema", "TelaFiltroFichaLote", "ListarTarefasPlanilha"), "S");
    EXPECT_EQ(LeValorINI("Sistema", "TelaFiltroFichaLote", "TipoVisualizacao"), "1");
    // A box that was never ticked is written as "N" rather than left out.
    EXPECT_EQ(LeValorINI("Sistema", "TelaFiltroFichaLote", "InformacoesFinanceiras"), "N");
    auto g = Abre(5);
    EXPECT_EQ(g->ModeloEscolhido(), "mrFichaLoteCompleta.rtm");
    EXPECT_TRUE(g->ckTarefas->Checked());

    // A broken kind of card stops the reading silently, keeping the boxes already read.
    GravaValorINI("Sistema", "TelaFiltroFichaLote", "TipoVisualizacao", "x");
    // The form `g` is still open and so has not written its options over the broken value. The new
    // form falls back to the first kind of card.
    auto h = Abre(5);
    EXPECT_EQ(h->rgOrdenarPor->ItemIndex(), 0);
    EXPECT_TRUE(h->ckTarefas->Checked());
}

TEST_F(TFichaLoteTeste, DuasImpressoesComInformacoesFinanceirasRecalculamOsCustosUmaVez) {
    auto f = Abre<TFichaLoteContada>(5);
    // Ticked before printing, because this option is what calls for the cost tables.
    f->ckInfoFinanceiras->SetChecked(true);
    f->MostraPreview = [](TfvdFormPreview2002&) {};
    f->Imprime(true);
    f->Imprime(true);
    // The second print finds the costs already calculated on this form. No lot has been chosen, so
    // the rebuild must not depend on one.
    EXPECT_EQ(f->recalculos, 1);
    EXPECT_TRUE(f->CustosCalculados());
    auto g = Abre<TFichaLoteContada>(5);
    g->Imprime(true);  // without financial information: nothing to rebuild
    EXPECT_EQ(g->recalculos, 0);
}

TEST_F(TFichaLoteTeste, LoteDigitadoVazioOuInexistenteERecusado) {
    // Registered without any movement, which makes it exist and yet be empty; lot 99 isn't
    // registered at all. The two refusals have different messages.
    r.InsereLote(80, "A");
    auto f = Abre(5);
    f->seLote->setText("LOTE 80");
    f->seLote->ExecutaLookup("LOTE 80");
    f->seLote->setText("LOTE 99");
    f->seLote->ExecutaLookup("LOTE 99");
    EXPECT_EQ(mensagens, (QStringList{"Não há entrada de leitões no lote \"LOTE 80\". O lote está vazio.",
                                      "Lote \"LOTE 99\" não cadastrado."}));
    // A refused lot must not leave a code behind that a later print could pick up.
    EXPECT_TRUE(CodigoEscolhido(f->seLote, "cdLote").isEmpty());
}

TEST_F(TFichaLoteTeste, CorDoIndiceSegueODirecaoDaMeta) {
    ContextoGranja.flUtilizaCorMetaMirel = "S";
    ContextoGranja.CorAcimaMeta = 3;   // green
    ContextoGranja.CorAbaixoMeta = 1;  // red
    // The goals used for phase 5 carry the suffix "_RC"; under another suffix these values would
    // not be the ones compared.
    ContextoGranja.metas.insert("peMortalidade_RC", 3.0);
    ContextoGranja.metas.insert("GPD_RC", 0.8);
    ContextoGranja.metas.insert("IdadeSaida_RC", 70);
    const int verde = RetornaCorTipoSempre(3), vermelho = RetornaCorTipoSempre(1);
    struct TCaso {
        const char* nome;
        TIndiceFichaLote indice;
        double valor;
        int cor;
    };
    // For mortality the goal itself already counts as missed: 3.0 against 3.0 is red and 2.9 is
    // green. Daily gain works the other way, so 0.8 against 0.8 is green and 0.79 is red. For the
    // exit age more is worse: 71 days against 70 is red.
    const TCaso casos[] = {
        {"mortalidade igual a meta", TIndiceFichaLote::Mortalidade, 3.0, vermelho},
        {"mortalidade abaixo", TIndiceFichaLote::Mortalidade, 2.9, verde},
        {"GPD igual a meta", TIndiceFichaLote::GPD, 0.8, verde},
        {"GPD abaixo", TIndiceFichaLote::GPD, 0.79, vermelho},
        {"idade de saida acima", TIndiceFichaLote::IdadeSaida, 71, vermelho},
    };
    for (const TCaso& c : casos) EXPECT_EQ(CorIndiceFichaLote(c.indice, 5, c.valor), c.cor) << c.nome;
    ContextoGranja.flUtilizaCorMetaMirel = "N";
    // The same value was green above; with the option off the index gets 0 whatever its goal.
    EXPECT_EQ(CorIndiceFichaLote(TIndiceFichaLote::GPD, 5, 0.8), 0);
}

TEST_F(TFichaLoteTeste, FichaResumidaEmPdfTrazOLoteSuasEntradasSaidasEIndices) {
    loteRecria(70);
    auto f = Abre(5);
    const TDocumentoRelatorio doc = imprime(*f, 70);
    EXPECT_EQ(f->Base().ModeloAtual(), "mrFichaLoteResumida.rtm");
    // When nothing was printed, the collected messages say why.
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    QTemporaryDir pasta;
    const QString pdf = TextoDoPdf(doc, pasta.filePath("ficha.pdf"));
    // "10,00" is the mortality, 3 dead out of 30, written with a decimal comma; "01/03/25" is the
    // purchase date.
    for (const char* esperado : {"Ficha do Lote - Recria", "LOTE 70", "Entradas", "Saídas", "Desempenho", "Total de entradas",
                                 "Mortalidade (%)", "10,00", "01/03/25"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(esperado))) << esperado << "\n" << pdf.toStdString();
    // no option ticked: none of the optional sections
    for (const char* ausente : {"Resultado econômico", "Tarefas da planilha", "Informações adicionais", "Movimentação do lote"})
        EXPECT_FALSE(pdf.contains(QString::fromUtf8(ausente))) << ausente;
}

// With the tasks option the card lists the phase's tasks dated from the lot's mean birth date
// (1 January 2025): days 70 to 77 fall on 12 and 19 March.
TEST_F(TFichaLoteTeste, TarefasDaFichaDatadasPeloNascimentoMedioDoLote) {
    loteRecria(70);
    // The birth date counts as day 0: 59 days lead from 1 January to 1 March and 11 more to the
    // 12th, which is day 70. The row must carry phase 5, the phase of the lot and of the form.
    r.Executa("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, flAnimal, Inicio, Fim, "
              "Quantidade, Unidade) VALUES (901, 1, 4, 5, 'L', 70, 77, 1, 'vez')");
    auto f = Abre(5);
    f->ckTarefas->SetChecked(true);
    const QString t = texto(imprime(*f, 70));
    for (const char* esperado : {"Tarefas da planilha", "PESAGEM", "12/03/25 - 19/03/25"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
}

TEST_F(TFichaLoteTeste, CadaTipoDeFichaTrazSuasSecoesEAsDasOpcoesMarcadas) {
    loteRecria(70);
    r.Executa("INSERT INTO emrInfoAdicional (cdInfoAdicional, cdEmpresa, dtInfoAdicional, cdLote, cdFase, informacao) "
              "VALUES (1, 1, '2025-03-10', 70, 5, 'VACINADOS CONTRA CIRCOVIRUS')");
    r.Executa("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, nuDiasCarencia, relacaoUnidade) VALUES (901, 'VACINA X', 'V', 10, 1)");
    // A use of 30, negative like the lot's exits, on a date when the lot has animals. It gives the
    // consumption section a line naming "VACINA X".
    r.Executa("INSERT INTO emrLancamentoVacina (cdLancamentoVacina, cdEmpresa, cdVacina, dtLancamento, flTipoLancamento, qtVacina, "
              "vlCustoAtual, cdFase, cdLote) VALUES (901, 1, 901, '2025-03-10', 'U', -30, 2, 5, 70)");
    // Clears stored settings for this phase, so the sections depend on the kind of card and the
    // ticked boxes.
    r.Executa("DELETE FROM emrConfigRelFichaLote WHERE cdEmpresa = 1 AND cdFase = 5");
    struct TCaso {
        const char* nome;
        int tipo;
        bool financeiras, adicionais;
        QStringList presentes, ausentes;
    };
    // The third row looks for "Movimentação do lote|" with the bar, which matches only where a
    // text ends in those words.
    const TCaso casos[] = {
        {"completa com tudo", 1, true, true,
         {"Movimentação do lote", "Venda - Normal", "Consumos e despesas", "VACINA X", "Resultado econômico (R$)", "Informações adicionais",
          "VACINADOS CONTRA CIRCOVIRUS"},
         {"Movimentação de estoque do lote"}},
        {"completa sem opções", 1, false, false, {"Movimentação do lote"}, {"Resultado econômico (R$)", "Informações adicionais"}},
        {"de movimentação", 2, false, true, {"Movimentação de estoque do lote", "Consumos e despesas", "Informações adicionais"},
         {"Movimentação do lote|", "Resultado econômico (R$)"}},
    };
    for (const TCaso& c : casos) {
        // A fresh form for each case; the kind of card and both boxes are then set explicitly, so
        // options saved earlier don't decide the outcome.
        auto f = Abre(5);
        f->rgOrdenarPor->SetItemIndex(c.tipo);
        f->ckInfoFinanceiras->SetChecked(c.financeiras);
        f->ckFichaLoteInfoAdicional->SetChecked(c.adicionais);
        // The join puts bars only between texts; this one closes the last text too, so a search
        // ending in a bar can find it.
        const QString t = texto(imprime(*f, 70)) + QLatin1Char('|');
        // Compares the template actually loaded with the one the chosen kind asks for.
        EXPECT_EQ(f->Base().ModeloAtual(), f->ModeloEscolhido()) << c.nome;
        for (const QString& p : c.presentes) EXPECT_TRUE(t.contains(p)) << c.nome << ": " << p.toStdString() << "\n" << t.toStdString();
        for (const QString& a : c.ausentes) EXPECT_FALSE(t.contains(a)) << c.nome << ": " << a.toStdString();
    }
}

TEST_F(TFichaLoteTeste, IndicesDaFichaImpressaTomamACorDaMetaPelaDirecao) {
    loteRecria(70);
    ContextoGranja.flUtilizaCorMetaMirel = "S";
    ContextoGranja.CorAcimaMeta = 3;   // green
    ContextoGranja.CorAbaixoMeta = 1;  // red
    auto f = Abre(5);
    // the document outlives the item read from it
    const TDocumentoRelatorio primeiro = imprime(*f, 70);
    const TItemPagina* gpd = item(primeiro, "ppDBGPD");
    ASSERT_NE(gpd, nullptr);
    // Goals equal to what the card prints: mortality 10 %, the lot's own daily gain.
    bool ok = false;
    // The card prints a decimal comma, so the text must be read with the Brazilian locale.
    const double gpdImpresso = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(gpd->texto, &ok);
    ASSERT_TRUE(ok && gpdImpresso > 0) << gpd->texto.toStdString();
    ContextoGranja.metas.insert("peMortalidade_RC", 10.0);
    // Using the printed figure as the goal gives equality without repeating the daily gain formula
    // here.
    ContextoGranja.metas.insert("GPD_RC", gpdImpresso);
    const TDocumentoRelatorio doc = imprime(*f, 70);
    const TItemPagina* mortalidade = item(doc, "ppDBPercMortalidade");
    // Looked up again because the old pointer still leads into the first document, printed before
    // the goals were set.
    gpd = item(doc, "ppDBGPD");
    ASSERT_TRUE(mortalidade && gpd);
    EXPECT_EQ(mortalidade->texto, "10,00");
    // The colour number keeps red in its lowest byte, then green, then blue: 0x0000FF becomes
    // QColor(255, 0, 0). Passed whole to QColor, it would have red and blue swapped.
    auto cor = [](int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    // Both values equal their goals, yet the colours differ: red for mortality and green for the
    // daily gain.
    EXPECT_EQ(mortalidade->cor, cor(RetornaCorTipoSempre(1)));
    EXPECT_EQ(gpd->cor, cor(RetornaCorTipoSempre(3)));
}

// An open lot with no exit yet: its card prints the weight gained, the daily gain and the feed
// conversion of the animals in it (projected to today on the growth curve), not zeros.
TEST_F(TFichaLoteTeste, LoteAbertoSemSaidaImprimeGanhoEConversao) {
    TMovimentoTeste m;
    m.lote = 71;
    m.fase = 5;
    m.tipo = "C";
    // Dates are relative to today because the card projects an open lot to the current day. Bought
    // 30 days ago at 63 days old, the animals are 93 days old now.
    m.data = QDate::currentDate().addDays(-30);
    m.quantidade = 30;
    m.nascimento = m.data.addDays(-63);
    // the lot's mean birth date, as the movement writers keep it
    r.InsereLoteComDatas(71, QStringLiteral("LOTE 71"), QStringLiteral("5"), {}, m.nascimento);
    // Total weight of the purchase, 660 kg for 30 animals of 22 kg.
    m.peso = 30 * 22;
    grava(m);
    // Feed use is negative, like other outgoing quantities. Without it the feed conversion would
    // have nothing to divide by the gain.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoRacao (cdLancamentoRacao, cdEmpresa, dtLancamento, flTipoLancamento, qtRacao, cdFase, "
                             "cdLote) VALUES (9701, 1, '%1', 'U', -1200, 5, 71)")
                  .arg(QDate::currentDate().addDays(-10).toString(Qt::ISODate)));
    auto f = Abre(5);
    const TDocumentoRelatorio doc = imprime(*f, 71);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const char* nome : {"ppDBGanhoPeso", "ppDBGPD", "ppDBConvAlimentar"}) {
        const TItemPagina* i = item(doc, QLatin1String(nome));
        ASSERT_NE(i, nullptr) << nome;
        bool ok = false;
        EXPECT_TRUE(brasil.toDouble(i->texto, &ok) > 0 && ok) << nome << ": " << i->texto.toStdString();
    }
    // Saves a picture of the first page only when the variable names a folder that exists or can
    // be created; an ordinary run writes nothing.
    if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty() && QDir().mkpath(fotos))
        ImagemPagina(doc, 0, 96).save(fotos + QStringLiteral("/ficha-lote-aberto.png"));
}

TEST_F(TFichaLoteTeste, SemLoteEscolhidoNadaEImpresso) {
    auto f = Abre(5);
    bool mostrou = false;
    f->MostraPreview = [&](TfvdFormPreview2002&) { mostrou = true; };
    f->Imprime(true);
    EXPECT_FALSE(mostrou);
    // The whole list is compared, so the refusal must be reported exactly once.
    EXPECT_EQ(mensagens, QStringList{"O campo \"Lote\" é obrigatório."});
}

TEST(TituloFichaLote, FasesDeLoteLevamONomeDaFase) {
    // Phases 2 and 7 keep the bare title; only 4 and 6 are expected to add their names here.
    EXPECT_EQ(TituloFichaLote(2), "Ficha do Lote");
    EXPECT_EQ(TituloFichaLote(7), "Ficha do Lote");
    EXPECT_EQ(TituloFichaLote(4), "Ficha do Lote - Creche");
    EXPECT_EQ(TituloFichaLote(6), "Ficha do Lote - Terminação");
}

}  // namespace
