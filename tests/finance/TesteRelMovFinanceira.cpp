// The finance listings as the report engine lays them out: the payables of a period, the kg of
// pig valued at a typed price, the cash book of paid entries, the general total and the note
// numbers that open the note's items in the preview.
#include "TelaFinanceiroTeste.h"

#include "data/herd/mrCustomSQL.h"
#include "finance/RelMovFinanceira.h"
#include "finance/TfmrFiltroRelMovFinanceira.h"
#include "finance/TfmrRelMovFinanceira.h"
#include "reportengine/Documento.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/reports/ItensNota.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace TesteFinanceiro;

// Flattens the texts of all pages into one list, so contains() on the result matches a whole
// printed text: "80,00" is not found inside "180,00". A document with no pages gives an empty
// list.
QStringList Textos(const TDocumentoRelatorio& doc) {
    QStringList t;
    for (int p = 0; p < doc.NumPaginas(); ++p) t << doc.Textos(p);
    return t;
}

// Drives the filter form without showing a preview: listagem() hands back the finished document,
// and the tests look items up by their component name in the report template.
class RelMovFinanceira : public TelaBase {
protected:
    // The note items hook is set through a free function and belongs to no form, so it would
    // outlive the test. It is cleared before the base tears down what it might still refer to.
    void TearDown() override {
        DefineMostraPreviewItensNota(nullptr);
        TelaBase::TearDown();
    }
    // Prints the swine listing of the kind over [inicio, fim] to the screen.
    TDocumentoRelatorio listagem(TfmrFiltroRelMovFinanceira& f, const QString& tipo, int de, int ate) {
        // Filled by the preview hook while Imprime runs. When the form refuses to print, the hook
        // is not called and the document comes back with zero pages, which is how the tests
        // recognise a refusal.
        TDocumentoRelatorio doc;
        // The hook refers to this call's local document. A second print on the same form has to go
        // through the helper again, so that a fresh hook replaces this one.
        f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        f.DefineOperacao(tipo);
        // The period is given in days relative to hoje: -3 and 0 mean from three days ago up to
        // today, both taken from the same base date as the entries.
        f.dtInicial->SetData(hoje.addDays(de));
        f.dtFinal->SetData(hoje.addDays(ate));
        f.Imprime(true);
        return doc;
    }
};

// The three expenses are 150 due yesterday, 100 due today and 200 already paid: 150 + 100 + 200 =
// 450, printed without a minus sign although they are money going out.
TEST_F(RelMovFinanceira, ContasAPagarDoPeriodoSomamAsTresDespesasSemOSinal) {
    TfmrFiltroRelMovFinanceira f(nullptr, &conexao());
    const TDocumentoRelatorio doc = listagem(f, QStringLiteral("S"), -3, 0);
    // Stops here when nothing was printed, since the later checks would all fail for the same
    // cause. The collected messages go into the output because a refusal explains itself there.
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), "mrContasPagarReceber.rtm");
    const QStringList t = Textos(doc);
    EXPECT_TRUE(t.contains("Contas a Pagar")) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains("Fornecedor"));
    const auto soma = ItensDoComponente(doc, "SomaTotal");
    // The size is asserted before soma[0] is read, as indexing an empty list would bring the whole
    // test program down instead of failing this one test.
    ASSERT_EQ(soma.size(), 1);
    EXPECT_EQ(soma[0].texto, "450,00");
    for (const char* v : {"150,00", "100,00", "200,00"}) EXPECT_TRUE(t.contains(v)) << v;
    EXPECT_FALSE(t.contains("80,00"));  // an income
    EXPECT_TRUE(t.contains("Em aberto"));
    EXPECT_TRUE(t.contains("Quitado"));
    EXPECT_TRUE(t.contains("Total de Saídas:"));
    // No debt in kg in the period: neither the price note nor the kg header.
    EXPECT_TRUE(ItensDoComponente(doc, "pplbPrecoKg").isEmpty());
    EXPECT_TRUE(ItensDoComponente(doc, "pplbKgCabecalho").isEmpty());
}

// A debt kept in kg has no money value of its own, so the listing works it out from the price
// typed in the filter: 1.000,00 kg x 4,50 = 4.500,00.
TEST_F(RelMovFinanceira, DividaEmKgValeOPrecoDigitadoComAsteriscoENota) {
    TfmrFiltroRelMovFinanceira f(nullptr, &conexao());
    f.moPrecoQuiloSuino->setText(QStringLiteral("4,50"));
    // The price is typed before printing because the value is calculated during the print. The
    // window from 12 to 8 days ago holds the kg debt alone, hence the single vlMovimento below.
    const TDocumentoRelatorio doc = listagem(f, QStringLiteral("S"), -12, -8);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    const auto valores = ItensDoComponente(doc, "vlMovimento");
    ASSERT_EQ(valores.size(), 1);
    EXPECT_EQ(valores[0].texto, "4.500,00");
    const auto flag = ItensDoComponente(doc, "lbFlagDividaKg");
    ASSERT_EQ(flag.size(), 1);
    EXPECT_EQ(flag[0].texto.trimmed(), "*");
    const auto nota = ItensDoComponente(doc, "pplbPrecoKg");
    ASSERT_EQ(nota.size(), 1);
    EXPECT_EQ(nota[0].texto, kTextoPrecoKgSuino + "4,50");
    // The kg header repeats on each page, so its count is compared with the number of pages, while
    // the price note above is expected once in the whole document.
    EXPECT_EQ(ItensDoComponente(doc, "pplbKgCabecalho").size(), doc.NumPaginas());
    const auto kg = ItensDoComponente(doc, "DividaKg");
    ASSERT_EQ(kg.size(), 1);
    EXPECT_EQ(kg[0].texto, "1.000,00");
}

// With the three situation boxes off no entry could qualify. The form must answer with exactly one
// message and never reach the preview, so the document keeps zero pages.
TEST_F(RelMovFinanceira, FiltroSuinoSemSituacaoMarcadaRecusa) {
    TfmrFiltroRelMovFinanceira f(nullptr, &conexao());
    for (TvdCheckBox* c : {f.ckContasAbertasAtrasadas, f.ckContasAbertasNaoAtrasadas, f.ckContasQuitadas}) c->SetChecked(false);
    const TDocumentoRelatorio doc = listagem(f, QStringLiteral("S"), -3, 0);
    EXPECT_EQ(doc.NumPaginas(), 0);
    EXPECT_EQ(mensagens, QStringList{MsgContaFinanceiraRelatorio});
}

// The program left running since five days ago: an open expense due yesterday is late today, one
// due today is not, as the finance list judges them.
TEST_F(RelMovFinanceira, SoAtrasadasContraODiaDeHojeNaoODiaEmQueOProgramaAbriu) {
    // Saves the global start date when built and puts it back when destroyed. An ASSERT leaves the
    // test body early, and the destructor still runs then, so later tests do not inherit the
    // altered date.
    struct TInicializacao {
        QDate antes = ContextoGranja.dtInicializacao;
        ~TInicializacao() { ContextoGranja.dtInicializacao = antes; }
    } guarda;
    // Set after the guard has taken its copy. Judged against this day, the 150 due yesterday would
    // be four days ahead and not late, and it would vanish from the listing checked below.
    ContextoGranja.dtInicializacao = hoje.addDays(-5);
    TfmrFiltroRelMovFinanceira f(nullptr, &conexao());
    f.ckContasAbertasAtrasadas->SetChecked(true);
    for (TvdCheckBox* c : {f.ckContasAbertasNaoAtrasadas, f.ckContasQuitadas}) c->SetChecked(false);
    const TDocumentoRelatorio doc = listagem(f, QStringLiteral("S"), -3, 0);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    const QStringList t = Textos(doc);
    EXPECT_TRUE(t.contains("150,00")) << t.join('|').toStdString();
    EXPECT_FALSE(t.contains("100,00"));
    EXPECT_FALSE(t.contains("200,00"));  // paid
    const auto soma = ItensDoComponente(doc, "SomaTotal");
    ASSERT_EQ(soma.size(), 1);
    EXPECT_EQ(soma[0].texto, "150,00");
}

// The rejected kind must not spoil the form: the same instance accepts "E" right afterwards and
// takes the title of the income listing.
TEST_F(RelMovFinanceira, OperacaoInvalidaLevantaErro) {
    TfmrFiltroRelMovFinanceira f(nullptr, &conexao());
    EXPECT_THROW(f.DefineOperacao(QStringLiteral("X")), std::exception);
    f.DefineOperacao(QStringLiteral("E"));
    EXPECT_EQ(f.windowTitle(), "Listagem de Receitas");
}

// Covers the general finance report form, where the listing is picked by item number and printed
// with its view button. Items 1 and 3 give the expenses and the cash book.
class TelaRelMovFinanceira : public RelMovFinanceira {
protected:
    TDocumentoRelatorio imprime(TfmrRelMovFinanceira& f, int id, int de, int ate) {
        TDocumentoRelatorio doc;
        f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
        f.SelecionaItem(id);
        f.dtInicial->SetData(hoje.addDays(de));
        f.dtFinal->SetData(hoje.addDays(ate));
        f.btVisualizar->click();
        return doc;
    }
};

// The paid box is switched off on purpose: the 200 that was paid still appears, and the open
// entries of the same sixty days stay out, so the boxes have no say in the cash book.
TEST_F(TelaRelMovFinanceira, MovimentoDoCaixaListaSoOPagoQualquerQueSejamAsCaixas) {
    TfmrRelMovFinanceira f(nullptr, &conexao());
    f.ckContasQuitadas->SetChecked(false);
    const TDocumentoRelatorio doc = imprime(f, 3, -30, 30);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), "mrMovimentoCaixa.rtm");
    const auto valores = ItensDoComponente(doc, "vlMovimento");
    ASSERT_EQ(valores.size(), 1);
    EXPECT_EQ(valores[0].texto, "200,00");
    // Both kinds: the general total, negative, in red within parentheses.
    const auto total = ItensDoComponente(doc, "TotalGeral");
    ASSERT_EQ(total.size(), 1);
    // Only the 200 expense is paid, so the total is 0 - 200 = -200. The parentheses replace the
    // minus sign.
    EXPECT_EQ(total[0].texto, "(200,00)");
    EXPECT_EQ(total[0].cor, QColor(Qt::red));
    EXPECT_TRUE(Textos(doc).contains("Total de Despesas:"));
    EXPECT_TRUE(Textos(doc).contains("Movimento do Caixa"));

    // One kind only: no summary band.
    f.rgTipoMovimentacao->SetItemIndex(2);
    const TDocumentoRelatorio despesas = imprime(f, 3, -30, 30);
    ASSERT_GT(despesas.NumPaginas(), 0);
    EXPECT_TRUE(ItensDoComponente(despesas, "TotalGeral").isEmpty());
}

TEST_F(TelaRelMovFinanceira, TotalGeralPositivoFicaPretoSemParenteses) {
    // Marks the 300 income as paid, which brings it into the cash book next to the 200 expense:
    // 300 - 200 = 100, a positive total.
    conexao().ExecutaComando(QStringLiteral("UPDATE evdMovFinanceira SET flSituacao = 'F' WHERE cdMovFinanceira = 8105"));
    TfmrRelMovFinanceira f(nullptr, &conexao());
    const TDocumentoRelatorio doc = imprime(f, 3, -30, 30);
    const auto total = ItensDoComponente(doc, "TotalGeral");
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].texto, "100,00");
    EXPECT_EQ(total[0].cor, QColor(Qt::black));
}

TEST_F(TelaRelMovFinanceira, ReceitasSemCaixaMarcadaRecusamEDespesasUsamOTitulo) {
    TfmrRelMovFinanceira f(nullptr, &conexao());
    const TDocumentoRelatorio doc = imprime(f, 1, -3, 0);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    // value(0) yields a default item when the component is absent, so a missing total shows up as
    // a failed comparison and not as an invalid access.
    EXPECT_EQ(ItensDoComponente(doc, "SomaTotal").value(0).texto, "450,00");
    EXPECT_EQ(ItensDoComponente(doc, "Titulo").value(0).texto, "Despesas");
    for (TvdCheckBox* c : {f.ckContasAbertasAtrasadas, f.ckContasAbertasNaoAtrasadas, f.ckContasQuitadas}) c->SetChecked(false);
    // Same form, now with the boxes off. The message list must hold this one refusal alone, which
    // also shows that the first print raised none.
    const TDocumentoRelatorio recusado = imprime(f, 2, -30, 30);
    EXPECT_EQ(recusado.NumPaginas(), 0);
    EXPECT_EQ(mensagens, QStringList{MsgContaFinanceiraRelatorio});
}

TEST_F(RelMovFinanceira, NumeroDaNotaEhLinkNaTelaComAcaoDeClique) {
    TfmrFiltroRelMovFinanceira f(nullptr, &conexao());
    TDocumentoRelatorio doc;
    f.MostraPreview = [&](TfvdFormPreview2002& p) { doc = p.Documento(); };
    f.DefineOperacao(QStringLiteral("E"));
    f.dtInicial->SetData(hoje.addDays(-7));
    f.dtFinal->SetData(hoje);
    f.Imprime(true);
    ASSERT_GT(doc.NumPaginas(), 0) << mensagens.join('|').toStdString();
    const auto origens = ItensDoComponente(doc, "TipoMovimentacao");
    // The origin text of a row carries its note number, so the row of note 123 is found by its
    // content and not by its position, which depends on the order of the listing.
    const auto nota = std::find_if(origens.begin(), origens.end(), [](const TItemPagina& i) { return i.texto.contains("123"); });
    ASSERT_NE(nota, origens.end());
    EXPECT_TRUE(nota->sublinhado) << nota->texto.toStdString() << " " << nota->cor.name().toStdString();
    EXPECT_EQ(nota->cor, QColor(Qt::blue));
    // A second row with no note must exist and stay plain. Without this counterpart the test would
    // also pass if the whole column were underlined.
    const auto outra = std::find_if(origens.begin(), origens.end(), [](const TItemPagina& i) { return !i.texto.contains("123"); });
    ASSERT_NE(outra, origens.end());
    EXPECT_FALSE(outra->sublinhado);

    // Stays at its default when no area carries note 123, and the action check then fails. Field
    // names are compared without regard to case, so the spelling the query returns does not
    // matter.
    TAreaClicavel area;
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TAreaClicavel& a : p.areas)
            for (auto it = a.valores.begin(); it != a.valores.end(); ++it)
                if (it.key().compare("cdNota", Qt::CaseInsensitive) == 0 && it.value().toInt() == 123) area = a;
    // The click opens the items (on the started program, whose work tables the detail needs: TesteTelaFinanceiro).
    EXPECT_EQ(area.acao, kAcaoNotaRelatorio);
}

}  // namespace
