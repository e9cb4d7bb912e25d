// The mill screen's list reports of what the productions used, the nucleus productions and
// sales and the ration sales by ration or buyer, printed from the dialog "ffabFiltroRelRacao"
// as the screen opens it; and the ration picker "Selecionar Rações" opened by its name.
// MILHO is bought at 2,00 and NUCLEO A at 3,00 on 01/03/2025 (5 000 kg each); 100 kg of
// NUCLEO A (1 000 MILHO in a batch of 1 000) are made on 10/03/2025 and 500 kg of FABRICADA
// (MILHO 600 and NUCLEO A 400 in 1 000) on 15/03/2025.
#include "data/feedmill/FabricaModuloTeste.h"

#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/TabelasTemp.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Mensagem.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/CadastrosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/MetodosFabrica.h"
#include "feedmill/TelaFabricaRacao.h"
#include "feedmill/forms/TffabFiltroRelRacao.h"
#include "feedmill/forms/TffabSelecionaRacao.h"
#include "feedmill/forms/TfrmFiltrosRel.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "core/util/Cores.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdSearch.h"
#include "programs/mirel/FormulariosMirel.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDBGrid.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Handling one event can post others, such as layout and repaint after a resize, so the queue is
// emptied several times before a test reads the widgets.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Creates a form by its registered name, as the program does, and returns it only if it is a T. A
// form of another class is deleted and the result is null, so callers assert on it first.
template <typename T>
QPointer<T> cria(const char* nome) {
    // The comma expression runs the registration and yields true. Being a static local of a
    // template, it runs once for each form type T, on the first call.
    static const bool registrados = (RegistraFormulariosMirel(), true);
    (void)registrados;
    QWidget* w = TRegistroFormularios::Cria(QString::fromLatin1(nome), nullptr);
    auto* f = qobject_cast<T*>(w);
    if (!f) delete w;
    // A form that deleted itself on closing would be gone when the test reads it after a button
    // click; instead the fixtures delete it in TearDown.
    if (f) f->setAttribute(Qt::WA_DeleteOnClose, false);
    return f;
}

// Prepares one purchase of each input, one nucleus production and one ration production, then
// drives the filter dialog and keeps the texts of each report in place of a preview window. The
// figures the tests expect all come from these few entries and from the sales or purchases a test
// adds itself.
class RelListagensFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        // The application object is global, so a copy is kept and put back in TearDown; otherwise
        // later tests would still point to this fixture's connection.
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        ConfiguracaoFabrica.UtilizaNucleo = true;
        ConfiguracaoFabrica.VendeNucleo = true;
        ConfiguracaoFabrica.MetodoCusto = QStringLiteral("P");
        ConfiguracaoFabrica.UsaCustosExtras = false;
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = false;
        // Purchases already in the tables would change the costs, so they are removed and the two
        // compra calls below are the only ones left.
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoIngrediente WHERE flTipoLancamento = 'C'"));
        r.Executa(QStringLiteral("DELETE FROM efabLancamentoNucleo WHERE flTipoLancamento = 'C'"));
        compra("Ingrediente", kMilho, 2.0);
        compra("Nucleo", kNucleo, 3.0);
        // The composition comes before the formula that names it, and the nucleus is pointed at it
        // last. 1000 of MILHO in a total of 1000 means that each kilogram of nucleus takes one
        // kilogram of MILHO. The date of 1900 puts it before any production.
        r.Executa(QStringLiteral("INSERT INTO efabComposicaoNucleo (cdComposicaoNucleo, cdNucleo, dtComposicao, qtPesoTotal, cdEmpresa) "
                                 "VALUES (20, 1, '1900-01-01', 1000, 1)"));
        r.Executa(QStringLiteral("INSERT INTO efabFormulaNucleo (cdFormulaNucleo, cdComposicaoNucleo, cdIngrediente, qtIngrediente) "
                                 "VALUES (1, 20, 1, 1000)"));
        r.Executa(QStringLiteral("UPDATE efabTipoNucleo SET cdComposicaoNucleoAtual = 20 WHERE cdNucleo = 1 AND cdEmpresa = 1"));
        // This key is the highest one plus 1, while compra and lancamento draw theirs from the
        // table's sequence with GEN_ID, so both kinds of numbering meet in the same table.
        const QString nucleo =
            QString::number(mrSQLFirebird.GetMaxField(q, QStringLiteral("efabLancamentoNucleo"), QStringLiteral("cdLancamentoNucleo")) + 1);
        // Made before the ration, which uses this nucleus: 100 kg take 100 kg of MILHO at 2,00,
        // that is 200,00.
        GravaProducaoNucleo(q, QLatin1Char('I'), nucleo, QString::number(kNucleo), QDate(2025, 3, 10), 100);
        alcancaChaves();
        // Half a batch of 1 000, so the formula's 600 and 400 become 300 kg of MILHO and 200 kg of
        // NUCLEO A, the quantities the consumption lists must show.
        fabSQLFirebird.GravaProducaoRacao(q, QLatin1Char('I'), novaProducao(), {}, QString::number(kFabricada), QDate(2025, 3, 15), 500);
        alcancaChaves();
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (81, 'GRANJA VIZINHA', 'A')"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (82, 'SITIO DO RIO', 'A')"));
        m_resposta = RespostaMensagens();
        // Messages are collected and answered with 1, so none waits for a user; the tests print
        // them when a report did not come out.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    void TearDown() override {
        // The dialogs go first, while the message handler, the application object and the
        // connection they were opened with are still in place. A dialog already destroyed has left
        // a null pointer here, and deleting null does nothing.
        for (const QPointer<QWidget>& w : abertos) delete w.data();
        DefineRespostaMensagens(m_resposta);
        vdAplicacao = salvo;
        TTesteFabricaRacao::TearDown();
    }
    // The type name completes the table, the sequence and the column names alike: "Nucleo" gives
    // efabLancamentoNucleo, cdNucleo and qtNucleo. It must therefore be spelled as in the schema.
    // Quantity and date are fixed at 5000 on 01/03/2025, before both productions.
    void compra(const char* tipo, int codigo, double unitario) {
        r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1, vlUnitario) "
                                 "VALUES (GEN_ID(SEQ_efabLancamento%1, 1), 1, %2, '2025-03-01', 'C', 5000, %3)")
                      .arg(QLatin1String(tipo))
                      .arg(codigo)
                      .arg(NumeroSQL(unitario, 5)));
    }
    // A sale (or purchase) of a nucleus or ration to an entity, written as the sale form signs it.
    void lancamento(const char* tipo, int produto, const char* data, const char* operacao, double quantidade, double unitario, int entidade) {
        // The caller gives the sign of the quantity: negative for a sale 'V', positive for a
        // purchase 'C'. Each arg call fills the lowest marker still open, so the calls must keep
        // the order of the numbers.
        r.Executa(QStringLiteral("INSERT INTO efabLancamento%1 (cdLancamento%1, cdEmpresa, cd%1, dtLancamento, flTipoLancamento, qt%1, vlUnitario, "
                                 "cdEntidade) VALUES (GEN_ID(SEQ_efabLancamento%1, 1), 1, %2, '%3', '%4', %5, %6, %7)")
                      .arg(QLatin1String(tipo))
                      .arg(produto)
                      .arg(QLatin1String(data))
                      .arg(QLatin1String(operacao))
                      .arg(NumeroSQL(quantidade, 5))
                      .arg(NumeroSQL(unitario, 5))
                      .arg(entidade));
    }

    // The dialog as the mill screen's report button opens it for a list, on March 2025.
    QPointer<TffabFiltroRelRacao> abre(int id) {
        auto f = cria<TffabFiltroRelRacao>("TffabFiltroRelRacao");
        if (!f) return f;
        // The list id is turned into the report item and the table flag the dialog works with.
        // They and the period are set as properties before show, so the dialog never appears
        // without them.
        const TRelatorioFabrica rf = RelatorioFabrica(id, TFiltroFabrica{});
        f->setProperty("vdItemID", id);
        f->setProperty("vdItemIDRelatorio", rf.itemRelatorio);
        f->setProperty("vdFlagTabela", rf.flagTabela);
        f->setProperty("dtInicial", QDate(2025, 3, 1));
        f->setProperty("dtFinal", QDate(2025, 3, 31));
        // Takes the place of the preview window: it counts the report, notes the template in use
        // and keeps the texts of all pages. The dialog stores this function, and the captured f is
        // a QPointer that doesn't own it, so the dialog isn't kept alive by its own callback.
        f->MostraPreview = [this, f](TfvdFormPreview2002& p) {
            ++impressos;
            modelo = f->ArquivoRelatorio;
            textos.clear();
            for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
            // the PDF kept in MIREL_TESTE_PDFS when that folder is given
            if (!nomePdf.isEmpty()) {
                // The text is read back from the written PDF, so a test can check that file as
                // well as the document in memory. The folder is temporary and goes with the
                // fixture, which is why a copy is needed to look at it later.
                pdfTexto = TextoDoPdf(p.Documento(), pasta.filePath(nomePdf));
                if (qEnvironmentVariableIsSet("MIREL_TESTE_PDFS"))
                    QFile::copy(pasta.filePath(nomePdf), QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(nomePdf));
            }
        };
        f->show();
        processa();
        abertos << f.data();
        return f;
    }
    // Visualizar with the order and type options (0-based).
    void imprime(TffabFiltroRelRacao& f, int ordem, int tipo, const QString& pdf = {}) {
        mensagens.clear();
        nomePdf = pdf;
        if (ordem >= 0) f.rgOrdenarPor->SetItemIndex(ordem);
        f.rgTipoRel->SetItemIndex(tipo);
        f.btVisualizar->click();
        processa();
    }
    // Returns up to n texts printed after the first one equal to the label, trimmed. A missing
    // label gives an empty list, so the comparison fails with a readable difference. The label
    // itself must match the whole text, which keeps "Total" apart from "Total geral".
    QStringList apos(const QString& rotulo, int n) const {
        const int i = int(textos.indexOf(rotulo));
        QStringList l = i < 0 ? QStringList{} : textos.mid(i + 1, n);
        for (QString& t : l) t = t.trimmed();
        return l;
    }
    std::string todos() const { return textos.join(QLatin1Char('|')).toStdString(); }
    // Expected figures pass through the mill's own masks, so the tests check the number and not
    // how many decimals the masks show.
    static QString valor(double v) { return FormataMascara(v, MascaraValorFabrica()); }
    static QString quantidade(double v) { return FormataMascara(v, MascaraQuantidadeFabrica()); }

    TvdAplicacao salvo;
    QStringList mensagens, textos;
    QString modelo, nomePdf, pdfTexto;
    // Stays unchanged when a print is refused, which is how the tests notice that no report came
    // out.
    int impressos = 0;
    QTemporaryDir pasta;
    QList<QPointer<QWidget>> abertos;

private:
    TRespostaMensagem m_resposta;
};

// ---- what the productions used --------------------------------------------------------------

TEST_F(RelListagensFabrica, ConsumoDeIngredienteDiarioEAgrupadoComCustoMedio) {
    auto f = abre(6);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Listagem --> Consumo de Ingrediente"));
    // Order 0 lists the entries day by day and order 1 groups them by product; each has a template
    // of its own.
    imprime(*f, 0, 0, QStringLiteral("ConsumoIngrediente.pdf"));
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("qelIngredienteAbatimento.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Consumo de Ingrediente"))) << todos();
    EXPECT_TRUE(textos.contains(QStringLiteral("De 01/03/2025 até 31/03/2025"))) << todos();
    // 100 kg into the nucleus on 10/03 and 300 kg into the ration on 15/03, all at 2,00
    EXPECT_EQ(apos(QStringLiteral("NUCLEO A"), 3), (QStringList{quantidade(100), valor(2), valor(200)})) << todos();
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 3), (QStringList{quantidade(300), valor(2), valor(600)})) << todos();
    EXPECT_LT(textos.indexOf(QStringLiteral("10/03/2025")), textos.indexOf(QStringLiteral("15/03/2025"))) << todos();
    // 100 kg and 300 kg make 400, and 200,00 and 600,00 make 800,00; the average cost below is 800
    // / 400 = 2,00.
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(400), valor(800)})) << todos();
    EXPECT_EQ(apos(QStringLiteral("Custo médio (R$/kg):"), 1), QStringList{valor(2)}) << todos();
    EXPECT_TRUE(pdfTexto.contains(QStringLiteral("NUCLEO A"))) << pdfTexto.toStdString();

    // The same dialog prints again, so this also checks that the choice of order is read at each
    // click and not kept from the first print.
    imprime(*f, 1, 0);
    ASSERT_EQ(impressos, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("qelIngredienteAbatimentoAgrupado.rtm"));
    EXPECT_FALSE(textos.contains(QStringLiteral("10/03/2025"))) << "one line per product made";
    // by product made, in name order
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 6), (QStringList{QStringLiteral("Ração"), QStringLiteral("FABRICADA"), quantidade(300), valor(2), valor(600),
                                                             QStringLiteral("Nucleo")}))
        << todos();
}

TEST_F(RelListagensFabrica, ConsumoDeMisturaDiarioEAgrupado) {
    auto f = abre(13);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->rgOrdenarPor->Items().size(), 2);
    imprime(*f, 0, 0);
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("qelMisturaAbatimento.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Consumo de Mistura"))) << todos();
    // the 500 kg of FABRICADA took 200 kg of NUCLEO A
    EXPECT_EQ(apos(QStringLiteral("15/03/2025"), 2), (QStringList{QStringLiteral("FABRICADA"), quantidade(200)})) << todos();
    // Only one text is compared because this list is checked for quantity alone; the 200 kg are
    // the 400 in 1 000 of the formula applied to 500 kg.
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 1), QStringList{quantidade(200)}) << todos();
    imprime(*f, 1, 0);
    ASSERT_EQ(impressos, 2);
    EXPECT_EQ(modelo, QStringLiteral("qelMisturaAbatimentoAgrupado.rtm"));
    EXPECT_FALSE(textos.contains(QStringLiteral("15/03/2025")));
    EXPECT_EQ(apos(QStringLiteral("FABRICADA"), 1), QStringList{quantidade(200)}) << todos();
}

TEST_F(RelListagensFabrica, ProducaoDeNucleoNosTresAgrupamentos) {
    auto f = abre(12);
    ASSERT_TRUE(f);
    // With the order group hidden, the three layouts are chosen by the report type, so the prints
    // below pass -1 as the order.
    EXPECT_TRUE(f->rgOrdenarPor->isHidden());
    ASSERT_EQ(f->rgTipoRel->Items().size(), 3);
    imprime(*f, -1, 0);
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoProducao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Produção de Núcleo"))) << todos();
    EXPECT_TRUE(textos.contains(QStringLiteral("10/03/2025"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 1), QStringList{quantidade(100)}) << todos();
    // the 100 kg made of 100 kg of MILHO at 2,00
    imprime(*f, -1, 1);
    ASSERT_EQ(impressos, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoProducaoAgrupada.rtm"));
    // The grouped layout adds the cost after the quantity: 100 kg of MILHO at 2,00 went into the
    // 100 kg made.
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(100), valor(200)})) << todos();
    imprime(*f, -1, 2, QStringLiteral("ProducaoNucleoIngredientes.pdf"));
    ASSERT_EQ(impressos, 3) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoProducaoIngredientes.rtm"));
    // This layout opens the production into its ingredients, so the line holds quantity, unit cost
    // and value of the MILHO used.
    EXPECT_EQ(apos(QStringLiteral("MILHO"), 3), (QStringList{quantidade(100), valor(2), valor(200)})) << todos();
}

// ---- nucleus and ration sales -----------------------------------------------------------------

TEST_F(RelListagensFabrica, VendaDeNucleoPorDataPorNucleoEPorComprador) {
    // A nucleus needs its general row and a row for the farm with its status; NUCLEO A already has
    // both.
    r.Executa(QStringLiteral("INSERT INTO efabNucleo (cdNucleo, nmNucleo, cdGrupoRacao) VALUES (2, 'NUCLEO B', 1)"));
    r.Executa(QStringLiteral("INSERT INTO efabTipoNucleo (cdNucleo, cdEmpresa, flSituacao) VALUES (2, 1, 'A')"));
    // A, then B, then A again: by date the nuclei alternate
    lancamento("Nucleo", 1, "2025-03-20", "V", -100, 4, 81);
    // Stored as -50, yet the reports are expected to print sold quantities and values as positive:
    // 50 kg at 5,00 is 250,00.
    lancamento("Nucleo", 2, "2025-03-21", "V", -50, 5, 82);
    lancamento("Nucleo", 1, "2025-03-22", "V", -10, 4, 82);
    auto f = abre(14);
    ASSERT_TRUE(f);
    imprime(*f, 0, 0, QStringLiteral("VendaNucleo.pdf"));
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoVenda.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Venda de Núcleo"))) << todos();
    EXPECT_EQ(apos(QStringLiteral("20/03/2025"), 2), (QStringList{QStringLiteral("NUCLEO A"), QStringLiteral("GRANJA VIZINHA")})) << todos();
    EXPECT_TRUE(textos.contains(valor(250))) << "50 kg of B at 5,00: " << todos();
    // 160 kg for 400 + 250 + 40 = 690,00: 4,3125 a kilogram
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(160), valor(690)})) << todos();
    EXPECT_EQ(apos(QStringLiteral("Valor médio (R$/kg):"), 1), QStringList{valor(690.0 / 160)}) << todos();

    // by nucleus: each nucleus one group, whatever the dates
    imprime(*f, 1, 0);
    ASSERT_EQ(impressos, 2) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoVendaGroupNucleo.rtm"));
    // NUCLEO A was sold on the 20th and the 22nd with NUCLEO B in between. Rows left in date order
    // would open its group twice, so a single heading proves they are sorted by nucleus.
    EXPECT_EQ(textos.count(QStringLiteral("NUCLEO A")), 1) << todos();
    EXPECT_TRUE(textos.contains(quantidade(110))) << "A's 100 and 10 kg summed in its group: " << todos();

    imprime(*f, 2, 0);
    ASSERT_EQ(impressos, 3) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QStringLiteral("fabNucleoVendaGroupComprador.rtm"));
    // This buyer has two sales, of different nuclei on the 21st and the 22nd, which must share one
    // heading.
    EXPECT_EQ(textos.count(QStringLiteral("SITIO DO RIO")), 1) << todos();
}

// One grouped report to check. The name serves both as the test's suffix and as the PDF's file
// name, so it must be unique and hold only letters and digits.
struct TCasoAgrupado {
    const char* nome;
    // Id 22 is the purchase list and 23 the sales list; order 1 groups by ration and 2 by the
    // other party.
    int id, ordem;
    const char* modelo;
    const char* grupo;          // a group header's text
    QList<double> linhaGrupo;   // quantity and value of that group's total
};

// The parameter interface is added to the existing fixture, which is already a test class, so each
// case starts from the same freshly built entries.
class RelListagensFabricaAgrupado : public RelListagensFabrica, public ::testing::WithParamInterface<TCasoAgrupado> {};

// Ration entries of March: FABRICADA 100 kg at 3,00 and PRONTA 50 kg at 4,00 with GRANJA VIZINHA,
// PRONTA 20 kg at 4,00 with SITIO DO RIO; bought and sold alike.
TEST_P(RelListagensFabricaAgrupado, LancamentosDeRacaoPorRacaoOuParte) {
    const TCasoAgrupado& c = GetParam();
    const char* operacao = c.id == 22 ? "C" : "V";
    // Purchases enter as positive quantities and sales as negative ones. The reports show both as
    // positive, so one set of expected totals serves the two lists.
    const double sinal = c.id == 22 ? 1 : -1;
    lancamento("Racao", kFabricada, "2025-03-20", operacao, sinal * 100, 3, 81);
    lancamento("Racao", kPronta, "2025-03-21", operacao, sinal * 50, 4, 81);
    lancamento("Racao", kPronta, "2025-03-22", operacao, sinal * 20, 4, 82);
    auto f = abre(c.id);
    ASSERT_TRUE(f);
    imprime(*f, c.ordem, 0, QString::fromLatin1(c.nome) + QStringLiteral(".pdf"));
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(modelo, QLatin1String(c.modelo));
    EXPECT_TRUE(textos.contains(c.id == 22 ? QStringLiteral("Compra de Ração") : QStringLiteral("Venda de Ração"))) << todos();
    // The groups of PRONTA and GRANJA VIZINHA have two entries each, so a heading printed per
    // entry instead of per group would be counted twice.
    EXPECT_EQ(textos.count(QLatin1String(c.grupo)), 1) << "one group per " << c.grupo << ": " << todos();
    // the group's total comes after its last line and before the next group
    const QStringList depois = textos.mid(int(textos.indexOf(QLatin1String(c.grupo))));
    // The search starts at the group's heading, so the first "Total" found is that group's own and
    // not one of an earlier group. Quantity and value follow it.
    EXPECT_EQ(depois.mid(int(depois.indexOf(QStringLiteral("Total"))) + 1, 2),
              (QStringList{quantidade(c.linhaGrupo.value(0)), valor(c.linhaGrupo.value(1))}))
        << todos();
    // 170 kg for 300 + 200 + 80 = 580,00
    EXPECT_EQ(apos(QStringLiteral("Total geral"), 2), (QStringList{quantidade(170), valor(580)})) << todos();
    EXPECT_EQ(apos(QStringLiteral("Valor médio (R$/kg):"), 1), QStringList{valor(580.0 / 170)}) << todos();
    if (c.id == 23) {
        // The sales report by buyer still uses a template with Fornecedor in its file name, so the
        // printed label is checked. Grouped by buyer it stands in the group heading with a colon;
        // grouped by ration it is printed without one.
        EXPECT_TRUE(textos.contains(c.ordem == 2 ? QStringLiteral("Comprador:") : QStringLiteral("Comprador"))) << todos();
        EXPECT_FALSE(textos.contains(QStringLiteral("Fornecedor"))) << todos();
    }
}

// PRONTA has 50 + 20 = 70 kg at 4,00, so 280,00. GRANJA VIZINHA has 100 kg at 3,00 and 50 kg at
// 4,00, so 150 kg and 500,00. SITIO DO RIO has 20 kg at 4,00, so 80,00.
INSTANTIATE_TEST_SUITE_P(
    Casos, RelListagensFabricaAgrupado,
    ::testing::Values(TCasoAgrupado{"CompraRacaoPorRacao", 22, 1, "fabRacaoCompraGroupRacao.rtm", "PRONTA", {70, 280}},
                      TCasoAgrupado{"CompraRacaoPorFornecedor", 22, 2, "fabRacaoCompraGroupFornecedor.rtm", "GRANJA VIZINHA", {150, 500}},
                      TCasoAgrupado{"VendaRacaoPorRacao", 23, 1, "fabRacaoVendaGroupRacao.rtm", "PRONTA", {70, 280}},
                      TCasoAgrupado{"VendaRacaoPorComprador", 23, 2, "fabRacaoVendaGroupFornecedor.rtm", "SITIO DO RIO", {20, 80}}),
    [](const ::testing::TestParamInfo<TCasoAgrupado>& i) { return std::string(i.param.nome); });

// ---- the frame's height carries the dialog ------------------------------------------------------

TEST_F(RelListagensFabrica, DialogoAcompanhaAAlturaDoQuadroDeFiltros) {
    auto f = abre(2);
    ASSERT_TRUE(f);
    // Positions are measured once the dialog is shown and laid out, and later compared as
    // differences, so the test doesn't depend on the sizes themselves.
    const int altura = f->height(), botao = f->btVisualizar->y();
    // Only the frame is resized here; the dialog has to notice it, grow by the same 30 pixels and
    // move what stands below.
    f->frmFiltrosRel->resize(f->frmFiltrosRel->width(), f->frmFiltrosRel->height() + 30);
    processa();
    EXPECT_EQ(f->height(), altura + 30);
    EXPECT_EQ(f->btVisualizar->y(), botao + 30);
    EXPECT_GE(f->rgTipoRel->y(), f->frmFiltrosRel->y() + f->frmFiltrosRel->height()) << "nothing under the taller frame";
    if (qEnvironmentVariableIsSet("MIREL_TESTE_PDFS"))
        f->grab().save(QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(QStringLiteral("DialogoCompraIngrediente.png")));
}

// ---- the inputs frame ---------------------------------------------------------------------------

TEST(QuadroInsumosFabrica, LinhasFechamACaixaEPesquisaInativaTemACorDeLegendaInativa) {
    QGroupBox caixa;
    caixa.resize(700, 300);
    // The frame belongs to the box, which deletes it when the test ends.
    auto* quadro = new TfrmInsumos(&caixa);
    // Set before MostraLinhas, which uses it to choose the rows: all three are asked for, but
    // without nucleus production only two appear.
    quadro->ProduzNucleo = false;
    quadro->MostraLinhas(true, true, true);
    EXPECT_EQ(quadro->AlturaLinhas(), 2 * TfrmInsumos::AlturaLinha) << "no nucleus row without nuclei";
    EXPECT_EQ(quadro->gbInsumos->height(), 2 * TfrmInsumos::AlturaLinha);
    EXPECT_EQ(quadro->height(), 2 * TfrmInsumos::AlturaLinha);
    // The box keeps 25 pixels beyond its rows.
    EXPECT_EQ(caixa.height(), 2 * TfrmInsumos::AlturaLinha + 25) << "the box closes around the rows";
    const QColor inativa = CorTColor(TfrmInsumos::CorPesquisaInativa);
    EXPECT_EQ(inativa, QColor(212, 208, 200));
    TfrmInsumos::TLinha& l = quadro->Linhas[0];
    // Ticking the row isn't enough: the lookup also depends on the option, which still stands at
    // the first one, for all inputs.
    l.caixa->SetChecked(true);
    quadro->eventoHabilitaInsumo();
    EXPECT_FALSE(l.pesquisa->isEnabled()) << "\"Todos\" needs no lookup";
    // A widget paints with the palette group of its state, so the disabled colour is read here and
    // the active one once the lookup is enabled.
    EXPECT_EQ(l.pesquisa->palette().color(QPalette::Disabled, QPalette::Base), inativa);
    l.opcoes->SetItemIndex(1);
    // The option's handler is called directly with the row's index, after the choice it has to
    // read was made.
    quadro->OpcaoClick(0);
    EXPECT_TRUE(l.pesquisa->isEnabled());
    EXPECT_EQ(l.pesquisa->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    // The second option is still chosen, so this shows that an unticked row disables the lookup
    // whatever the option says.
    l.caixa->SetChecked(false);
    quadro->eventoHabilitaInsumo();
    EXPECT_FALSE(l.pesquisa->isEnabled());
    EXPECT_EQ(l.pesquisa->palette().color(QPalette::Disabled, QPalette::Base), inativa);
    if (qEnvironmentVariableIsSet("MIREL_TESTE_PDFS")) {
        // Enables one more row just for the picture, after all the checks are done.
        quadro->Linhas[2].caixa->SetChecked(true);
        quadro->eventoHabilitaInsumo();
        caixa.show();
        processa();
        caixa.grab().save(QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(QStringLiteral("QuadroInsumos.png")));
    }
}

struct TCasoTela {
    const char* nome;
    QSize tela;
    bool acompanha;
};

class QuadroInsumosTela : public ::testing::TestWithParam<TCasoTela> {};

TEST_P(QuadroInsumosTela, PesquisasAcompanhamALarguraSoAte1024Por768) {
    // The function is static and takes the size as an argument, so each screen can be tried
    // without having it.
    EXPECT_EQ(TfrmInsumos::PesquisasAcompanhamLargura(GetParam().tela), GetParam().acompanha);
}

// The height makes the difference between these cases: at 768 the lookups follow the width at both
// 1024 and 1366, while 1280x1024 doesn't qualify although it is narrower than 1366.
INSTANTIATE_TEST_SUITE_P(Telas, QuadroInsumosTela,
                         ::testing::Values(TCasoTela{"Tela1024x768", {1024, 768}, true}, TCasoTela{"Tela1366x768", {1366, 768}, true},
                                           TCasoTela{"Tela1280x1024", {1280, 1024}, false}, TCasoTela{"Tela1920x1080", {1920, 1080}, false}),
                         [](const ::testing::TestParamInfo<TCasoTela>& i) { return std::string(i.param.nome); });

TEST(QuadroInsumosFabrica, QuadroAlargadoLevaLinhasEPesquisasNaTelaPequena) {
    QWidget janela;
    janela.resize(900, 300);
    auto* quadro = new TfrmInsumos(&janela);
    quadro->MostraLinhas(true, true, true);
    janela.show();
    processa();
    // The widths below grow only where lookups follow the frame. On a larger screen the test stops
    // here with the reason, before the comparisons that could not hold.
    ASSERT_TRUE(TfrmInsumos::PesquisasAcompanhamLargura(quadro->screen()->size())) << "the offscreen screen is small";
    const int painel = quadro->Linhas[1].painel->width(), pesquisa = quadro->Linhas[1].pesquisa->width();
    quadro->resize(quadro->width() + 100, quadro->height());
    processa();
    EXPECT_EQ(quadro->gbInsumos->width(), quadro->width());
    EXPECT_EQ(quadro->Linhas[1].painel->width(), painel + 100);
    // The lookup takes the whole 100 pixels and its left edge stays at 412, so it grows only to
    // the right.
    EXPECT_EQ(quadro->Linhas[1].pesquisa->width(), pesquisa + 100);
    EXPECT_EQ(quadro->Linhas[1].pesquisa->x(), 412) << "anchored left";
}

// ---- the ration picker ----------------------------------------------------------------------------

class SelecionaRacaoFabrica : public TTesteFabricaRacao {
protected:
    void SetUp() override {
        TTesteFabricaRacao::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        // a second ration made at the mill, named before FABRICADA
        racao(3, QStringLiteral("CRECHE FAB"), QLatin1Char('P'), {}, QStringLiteral("flCreche = 'S'"));
        // The table's name is asked for and not written out, so the tests read the same table the
        // picker writes to.
        tabela = RetornaTabelaTemp(QStringLiteral("RacaoSelecionada"));
    }
    void TearDown() override {
        delete f.data();
        vdAplicacao = salvo;
        TTesteFabricaRacao::TearDown();
    }
    // Returns nothing because ASSERT_TRUE needs a void function; the opened form is left in f,
    // which TearDown deletes.
    void abre() {
        f = cria<TffabSelecionaRacao>("TffabSelecionaRacao");
        ASSERT_TRUE(f);
        f->GaranteCriacao();
        f->show();
        processa();
    }
    // Selects the row by its name, since its position depends on the sorting, then presses the
    // button that sends one ration. Names are trimmed before comparing, as the other helpers do
    // with what they read.
    void envia(const QString& nome) {
        for (int i = 0; i < f->Query.RecordCount(); ++i)
            if (f->Query.Valor(i, f->Query.IndiceCampo(QStringLiteral("nmRacao"))).toString().trimmed() == nome) f->Grid1->selectRow(i);
        processa();
        f->btEnviar->click();
        processa();
    }
    // The farm's rows of the selection: "position name".
    QStringList selecao(int empresa) {
        TvdQuery c(&r.Conexao());
        c.SQL() << QStringLiteral("SELECT Ordem, nmRacao FROM %1 WHERE cdEmpresa = %2 ORDER BY Ordem").arg(tabela).arg(empresa);
        c.Open();
        QStringList l;
        for (c.First(); !c.Eof(); c.Next()) l << c.Fields(0).AsString().trimmed() + u' ' + c.Fields(1).AsString().trimmed();
        return l;
    }
    // The mill's rations as the ration list marks them: "name|mark".
    QStringList marcas() {
        TvdQuery c(&r.Conexao());
        fabSQLFirebird.SelecionaRacoesProduzidas(c);
        QStringList l;
        for (c.First(); !c.Eof(); c.Next())
            l << c.FieldByName(QStringLiteral("nmRacao")).AsString().trimmed() + u'|' + c.FieldByName(QStringLiteral("Selecionada")).AsString().trimmed();
        return l;
    }

    TvdAplicacao salvo;
    QPointer<TffabSelecionaRacao> f;
    QString tabela;
};

TEST_F(SelecionaRacaoFabrica, OfereceSoAsFabricadasEGuardaEscolhaDaGranjaEmOrdem) {
    // farm 2 chose FABRICADA already: farm 1's send-all must still take it
    r.Executa(QStringLiteral("INSERT INTO %1 (cdRacao, cdEmpresa, nmRacao, Ordem) VALUES (2, 2, 'FABRICADA', 1)").arg(tabela));
    abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Selecionar Rações"));
    EXPECT_EQ(f->lbTotalDisponivel->text(), QStringLiteral("Total: 2")) << "PRONTA is bought ready";
    // The picker offers the rations by name, so row 0 is CRECHE FAB.
    EXPECT_EQ(f->Query.Valor(0, f->Query.IndiceCampo(QStringLiteral("nmRacao"))).toString().trimmed(), QStringLiteral("CRECHE FAB"));
    envia(QStringLiteral("FABRICADA"));
    EXPECT_EQ(f->ItensLista(), QStringList{QStringLiteral("1:  FABRICADA")});
    // send-all from a row not yet chosen
    f->Grid1->selectRow(0);
    processa();
    f->btEnviarTodos->click();
    processa();
    // Sending all adds only what isn't in the list yet: FABRICADA keeps position 1 and isn't
    // repeated, and CRECHE FAB takes 2.
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  FABRICADA"), QStringLiteral("2:  CRECHE FAB")}));
    f->btConfirmar->click();
    processa();
    EXPECT_EQ(selecao(1), (QStringList{QStringLiteral("1 FABRICADA"), QStringLiteral("2 CRECHE FAB")}));
    // Both farms hold a row for the same ration, so saving must replace the rows of farm 1 only.
    EXPECT_EQ(selecao(2), QStringList{QStringLiteral("1 FABRICADA")}) << "farm 2's choice stays";
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("CRECHE FAB|>"), QStringLiteral("FABRICADA|>")}));
}

TEST_F(SelecionaRacaoFabrica, EnviarTodasNumeraPelaChaveECancelarNaoGuardaNada) {
    abre();
    f->Grid1->selectRow(0);
    f->btEnviarTodos->click();
    processa();
    // Starting from an empty list, the positions follow the keys, 2 before 3, even though the grid
    // shows CRECHE FAB first.
    EXPECT_EQ(f->ItensLista(), (QStringList{QStringLiteral("1:  FABRICADA"), QStringLiteral("2:  CRECHE FAB")}));
    f->btCancelar->click();
    processa();
    // The list held two rations a moment before, so the empty table and the empty marks come from
    // cancelling and not from having nothing to save.
    EXPECT_TRUE(selecao(1).isEmpty());
    EXPECT_EQ(marcas(), (QStringList{QStringLiteral("CRECHE FAB|"), QStringLiteral("FABRICADA|")}));
}

}  // namespace
