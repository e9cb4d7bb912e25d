// The mill screen's list filters and list reports, opened by their registered names as the
// screen opens them: the saved row of efabFiltroBasico, the period checks, the frame's product,
// entity, group and active box; the list reports' templates, situation and totals.
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "data/herd/FabricaRacaoTeste.h"
#include "feedmill/FiltrosFabrica.h"
#include "feedmill/TelaFabricaRacao.h"
#include "feedmill/forms/TffabFiltroMovRacao.h"
#include "feedmill/forms/TffabFiltroRelRacao.h"
#include "feedmill/forms/TffrmCustos.h"
#include "feedmill/forms/TfrmFiltrosRel.h"
#include "feedmill/forms/TfrmInsumos.h"
#include "core/util/Excecoes.h"
#include "core/util/MascaraNumero.h"
#include "data/feedmill/MetodosFabrica.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reportengine/Relatorio.h"
#include "reportengine/base/RelatorioBase.h"
#include "support/NomeCaso.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Runs the event loop five times rather than once, because handling one event can post others,
// such as the repaint or close that follows a click. The helpers call it after showing a form or
// clicking a button, so the checks see the settled window.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A window created by its registered name; it may delete itself when it closes, so the holder
// deletes it only while it is still there.
template <typename T>
class TJanela {
public:
    explicit TJanela(T* j) : m_janela(j) {}
    // Empties the source, so exactly one holder deletes the window. With copying deleted as well,
    // two holders can't end up owning the same form.
    TJanela(TJanela&& o) noexcept : m_janela(o.m_janela) { o.m_janela = nullptr; }
    TJanela(const TJanela&) = delete;
    // The QPointer turns null when the window destroys itself, and deleting null does nothing, so
    // both ways of closing end well here.
    ~TJanela() { delete m_janela.data(); }
    T* operator->() const { return m_janela.data(); }
    T& operator*() const { return *m_janela; }
    T* get() const { return m_janela.data(); }
    explicit operator bool() const { return !m_janela.isNull(); }

private:
    // QPointer tracks QObjects only, so T must derive from QObject. A test that has confirmed a
    // dialog should check the holder before using the window again, since it may be null by then.
    QPointer<T> m_janela;
};

template <typename T>
TJanela<T> cria(const char* nome) {
    // A static inside a function template exists once per T. Registration therefore runs once for
    // each form type the tests ask for, not once per program, and has to tolerate being repeated.
    static const bool registrados = (RegistraFormulariosMirel(), true);
    (void)registrados;
    QWidget* w = TRegistroFormularios::Cria(QString::fromLatin1(nome), nullptr);
    auto* f = qobject_cast<T*>(w);
    // When the name is registered to a class other than T, the cast gives null and the widget
    // would have no owner, so it is deleted here. The caller then gets an empty holder, which the
    // tests catch with ASSERT_TRUE before they use it.
    if (!f) delete w;
    return TJanela<T>(f);
}

// The least a print context can answer: page 1 of 1, no columns, empty values and texts. It lets a
// text handler be called on its own, without a print run behind it; the last test does this.
struct TContextoSolto : IContextoImpressao {
    QVariant ValorCorrente(const QString&, const QString&) const override { return {}; }
    bool TemColuna(const QString&, const QString&) const override { return false; }
    QString TextoComponente(const QString&) const override { return {}; }
    int Pagina() const override { return 1; }
    int TotalPaginas() const override { return 1; }
    int Passo() const override { return 1; }
    QString Destino() const override { return QStringLiteral("Screen"); }
};

// Shared ground for the tests: the global application object is pointed at the fixture's database,
// and messages are collected instead of shown. Tests open a dialog with filtro, press its button
// with confirma, then read the stored row with coluna or the texts in mensagens.
class FiltrosListasFabrica : public TTesteFabrica {
protected:
    void SetUp() override {
        TTesteFabrica::SetUp();
        // The global is copied before its connection changes, so TearDown can put back exactly
        // what was there. The base SetUp has to run first, because r is used from here on.
        salvo = vdAplicacao;
        vdAplicacao.SetADOConnection(&r.Conexao());
        // Every message gets the answer 6 at once, so no test waits for a user. The lambda holds
        // this, so TearDown must remove it before the fixture goes away.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (71, 'AGRO SUL', 'A')"));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (72, 'CEREALISTA NORTE', 'A')"));
        // A's opening-stock entry, as every farm's ingredient has one
        r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                                 "flTipoLancamento, qtIngrediente) VALUES (40, 1, 1, '1900-01-01', 'S', 0)"));
    }
    void TearDown() override {
        // Undone in reverse order: first the message hook that points into this fixture, then the
        // global application object, and last the base's own teardown.
        DefineRespostaMensagens(nullptr);
        vdAplicacao = salvo;
        TTesteFabrica::TearDown();
    }

    // The grid filter as the mill screen opens it for a list id and kind.
    TJanela<TffabFiltroMovRacao> filtro(int id, const QString& tipo) {
        auto f = cria<TffabFiltroMovRacao>("TffabFiltroMovRacao");
        if (!f) return f;
        // Both properties are set before show, so the dialog already knows its list and kind when
        // it opens. Opening alone has effects: the first test finds the user's row in
        // efabFiltroBasico before anything is confirmed.
        f->setProperty("vdItemID", id);
        f->setProperty("vdTipoProduto", tipo);
        f->show();
        processa();
        return f;
    }
    static void confirma(TffabFiltroMovRacao& f) {
        f.btConfirmar->click();
        processa();
    }
    QString coluna(const char* nome) {
        // Keeps SQL NULL apart from a blank value: NULL comes back as the text "NULL", a column of
        // spaces as an empty string. The name is pasted into the SQL as it stands, so pass only a
        // literal column name.
        const QVariant v = valor(QStringLiteral("SELECT %1 FROM efabFiltroBasico WHERE cdEmpresa = 1 AND cdUsuario = 1").arg(QLatin1String(nome)));
        return v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed();
    }

    TvdAplicacao salvo;
    // Grows through the whole test. Tests clear it between steps, so that a later check does not
    // see an earlier refusal.
    QStringList mensagens;
};

// ---- grid filters -------------------------------------------------------------------------

TEST_F(FiltrosListasFabrica, UltimosDiasRecusaZeroEGravaTrintaSemDatas) {
    auto f = filtro(21, QStringLiteral("R"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Filtro de Movimentação de Ração"));
    EXPECT_EQ(conta(QStringLiteral("efabFiltroBasico WHERE cdEmpresa = 1 AND cdUsuario = 1")), 1) << "the user's row is created";
    EXPECT_TRUE(f->raTodasDatas->isChecked());
    // click() is used instead of setting the checked state, so the button's click handling runs as
    // it does for a user.
    f->raUltimosDias->click();
    f->Dias->setText(QStringLiteral("0"));
    confirma(*f);
    EXPECT_EQ(mensagens, QStringList{MsgFiltroDias});
    EXPECT_TRUE(f->isVisible()) << "refused: the dialog stays";
    // The refusal must come before any write: the column is still NULL after the 0 was turned
    // down.
    EXPECT_EQ(coluna("dias"), QStringLiteral("NULL"));

    mensagens.clear();
    f->Dias->setText(QStringLiteral("30"));
    confirma(*f);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    // Accepts either outcome of closing: the window has deleted itself and the holder is empty, or
    // it still exists but is hidden.
    EXPECT_TRUE(!f || !f->isVisible()) << "confirmed: the dialog closes";
    EXPECT_EQ(coluna("dias"), QStringLiteral("30"));
    EXPECT_EQ(coluna("dtInicial"), QStringLiteral("NULL"));
    EXPECT_EQ(coluna("dtFinal"), QStringLiteral("NULL"));
}

// Three attempts in the same dialog, which stays open after each refusal. No dates is refused; 1
// April to 1 March is refused because the start is after the end; with the start cleared, 1 March
// alone as the end is accepted and the start is stored as NULL.
TEST_F(FiltrosListasFabrica, PeriodoSemDatasRecusadoESoComFinalGravaInicialNula) {
    auto f = filtro(26, QStringLiteral("R"));
    ASSERT_TRUE(f);
    f->raPeriodoData->click();
    confirma(*f);
    EXPECT_EQ(mensagens, QStringList{MsgFiltroPeriodo});
    mensagens.clear();
    f->dtInicial->SetData(QDate(2025, 4, 1));
    f->dtFinal->SetData(QDate(2025, 3, 1));
    confirma(*f);
    ASSERT_EQ(mensagens.size(), 1);
    // Looks only for the two words, so the wording may change as long as the message still names
    // both dates.
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("inicial")) && mensagens[0].contains(QStringLiteral("final"))) << mensagens[0].toStdString();
    mensagens.clear();
    f->dtInicial->clear();
    confirma(*f);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(coluna("dtInicial"), QStringLiteral("NULL"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtFinal FROM efabFiltroBasico WHERE cdUsuario = 1")).toDate(), QDate(2025, 3, 1));
    EXPECT_EQ(coluna("dias"), QStringLiteral("NULL"));
}

// Each block destroys its window before the next one opens, so what the second dialog shows must
// come from the saved row and not from live controls. The last block opens another list on the
// same row, to show which columns the two share and which the second leaves alone.
TEST_F(FiltrosListasFabrica, ReabrirRestauraPeriodoEFiltroEAcertoDivideAtivoEGrupoComRacao) {
    {
        auto f = filtro(22, QStringLiteral("R"));
        ASSERT_TRUE(f);
        f->dtInicial->SetData(QDate(2025, 1, 1));
        EXPECT_TRUE(f->raPeriodoData->isChecked()) << "typing a date chooses the period";
        f->frmFiltrosRel->seProduto->PesquisaCodigo(QString::number(kPronta));
        f->frmFiltrosRel->seEntidade->PesquisaCodigo(QStringLiteral("71"));
        f->frmFiltrosRel->seGrupo->PesquisaCodigo(QStringLiteral("2"));
        f->frmFiltrosRel->cbAtivo->SetChecked(true);
        confirma(*f);
        ASSERT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    }
    EXPECT_EQ(coluna("cdRacao"), QString::number(kPronta));
    EXPECT_EQ(coluna("cdEntidade"), QStringLiteral("71"));
    EXPECT_EQ(coluna("cdGrupoRacao"), QStringLiteral("2"));
    EXPECT_EQ(coluna("Ativo"), QStringLiteral("S"));
    // Stored as blank and not as NULL, which coluna would have returned as the text "NULL".
    EXPECT_EQ(coluna("Tipo"), QString());
    {
        auto f = filtro(22, QStringLiteral("R"));
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->raPeriodoData->isChecked());
        EXPECT_EQ(f->dtInicial->GetData(), QDate(2025, 1, 1));
        EXPECT_EQ(f->frmFiltrosRel->seProduto->text(), QStringLiteral("1 - PRONTA"));
        EXPECT_EQ(f->frmFiltrosRel->seEntidade->text(), QStringLiteral("71 - AGRO SUL"));
        EXPECT_FALSE(f->frmFiltrosRel->seGrupo->text().isEmpty());
        EXPECT_TRUE(f->frmFiltrosRel->cbAtivo->Checked());
    }
    {
        // the stock adjustments read the rations' active box and group
        auto f = filtro(5, QStringLiteral("A"));
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Filtro de Acerto de Estoque"));
        EXPECT_TRUE(f->frmFiltrosRel->cbAtivo->Checked());
        EXPECT_TRUE(f->frmFiltrosRel->seEntidade->isHidden());
        // The box is unticked so that the saved value has to change from S to N. Had it stayed
        // ticked, the old S would pass the check even if nothing were written.
        f->frmFiltrosRel->cbAtivo->SetChecked(false);
        confirma(*f);
    }
    EXPECT_EQ(coluna("Ativo"), QStringLiteral("N"));
    EXPECT_EQ(coluna("cdEntidade"), QStringLiteral("71")) << "a list without entity keeps the stored one";
    EXPECT_EQ(coluna("cdRacao"), QString::number(kPronta)) << "the adjustment writes the employee, not the ration";
}

// The ingredient lists write to their own columns: the product goes to cdIngrediente and the box
// to IngredienteAtivo, not to the cdRacao and Ativo used for rations. The box is never touched
// here and is saved as N.
TEST_F(FiltrosListasFabrica, CompraGuardaFornecedorEFormulaEscondePeriodo) {
    {
        auto f = filtro(2, QStringLiteral("I"));
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->frmFiltrosRel->seEntidade->isHidden());
        f->frmFiltrosRel->seEntidade->PesquisaCodigo(QStringLiteral("72"));
        f->frmFiltrosRel->seProduto->PesquisaCodigo(QString::number(kMilho));
        confirma(*f);
    }
    EXPECT_EQ(coluna("cdEntidade"), QStringLiteral("72"));
    EXPECT_EQ(coluna("cdIngrediente"), QString::number(kMilho));
    EXPECT_EQ(coluna("IngredienteAtivo"), QStringLiteral("N"));
    auto f = filtro(11, QStringLiteral("N"));
    ASSERT_TRUE(f);
    // isVisibleTo asks whether the group box would show if the dialog did, so the answer depends
    // on the box's own state and not on whether the window is on screen.
    EXPECT_FALSE(f->gbPeriodo->isVisibleTo(f.get()));
    EXPECT_FALSE(f->frmFiltrosRel->seGrupo->isHidden());
    EXPECT_EQ(f->frmFiltrosRel->y(), f->gbPeriodo->y()) << "the frame takes the period's place";
}

// ---- the frame ------------------------------------------------------------------------------

TEST_F(FiltrosListasFabrica, FrameSemEntidadeDevolveONomeDaColuna) {
    TfrmFiltrosRel frame;
    frame.SetvdItemIDRelatorio(21);
    frame.SetvdFlagTabela(QLatin1Char('R'));
    // List 21 has no entity lookup, so the frame is exactly one row shorter than its initial
    // height.
    EXPECT_EQ(frame.height(), TfrmFiltrosRel::AlturaInicial - TfrmFiltrosRel::AlturaLinha);
    frame.AplicaCodigos(QString::number(kPronta), QStringLiteral("71"), QStringLiteral("S"));
    QString produto, entidade, grupo, ativo;
    frame.RetornaFiltros(produto, entidade, grupo, ativo, QStringLiteral("cdRacao"), {}, QStringLiteral("NULL"));
    EXPECT_EQ(produto, QString::number(kPronta));
    EXPECT_EQ(entidade, QStringLiteral("cdEntidade"));
    EXPECT_EQ(grupo, QStringLiteral("NULL"));
    EXPECT_EQ(ativo, QStringLiteral("S"));
    // a code that does not exist leaves the lookup empty, with no message, before AplicaCodigos ends
    TfrmFiltrosRel outro;
    // List 22 does show the entity, so the same 71 now comes back as a code. The unknown product
    // 999 becomes NULL without stopping the entity and the active flag from being applied.
    outro.SetvdItemIDRelatorio(22);
    outro.SetvdFlagTabela(QLatin1Char('R'));
    outro.AplicaCodigos(QStringLiteral("999"), QStringLiteral("71"), QStringLiteral("N"));
    EXPECT_TRUE(outro.seProduto->text().isEmpty());
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
    outro.RetornaFiltros(produto, entidade, grupo, ativo, QStringLiteral("cdRacao"), {}, QStringLiteral("NULL"));
    EXPECT_EQ(produto, QStringLiteral("NULL"));
    EXPECT_EQ(entidade, QStringLiteral("71"));
    EXPECT_EQ(ativo, QStringLiteral("N"));
    // After clearing, a visible but empty entity gives NULL. This differs from the hidden entity
    // above, which gives the column name.
    outro.LimpaFiltros();
    outro.RetornaFiltros(produto, entidade, grupo, ativo, QStringLiteral("cdRacao"), {}, QStringLiteral("NULL"));
    EXPECT_EQ(entidade, QStringLiteral("NULL"));
}

// ---- the cost frame and the inputs frame --------------------------------------------------------

TEST_F(FiltrosListasFabrica, CustoUltimaCompraSemExtrasTem104DeAltura) {
    // The frame takes its starting state from this global when CarregaMetodoCusto runs, so the
    // fields are set first. With extras on, the frame opens at its full height.
    ConfiguracaoFabrica.MetodoCusto = QStringLiteral("P");
    ConfiguracaoFabrica.UsaCustosExtras = true;
    TffrmCustos frame;
    frame.show();
    frame.CarregaMetodoCusto(true);
    EXPECT_EQ(frame.height(), TffrmCustos::AlturaComExtras);
    frame.cbCustosExtras->SetChecked(false);
    frame.rgCusto->SetItemIndex(1);
    // The handler is called directly after the index is set, so the method and layout are up to
    // date before they are checked. Index 1 stands for method U, and with extras already unticked
    // the frame shrinks to 104 and its group box to 99.
    frame.rgCustoClick();
    EXPECT_EQ(frame.MetodoCusto(), QStringLiteral("U"));
    EXPECT_EQ(frame.height(), 104);
    EXPECT_EQ(frame.gbCusto->height(), 99);
    EXPECT_TRUE(frame.moXMeses->isHidden());
}

TEST_F(FiltrosListasFabrica, CustoGravaSeisMesesNasDuasColunasERecusaZero) {
    ConfiguracaoFabrica.MetodoCusto = QStringLiteral("P");
    ConfiguracaoFabrica.UsaCustosExtras = false;
    ConfiguracaoFabrica.MesesCustosExtras = QStringLiteral("2");
    // COALESCE is needed because joining NULL to a text with || yields NULL, which would hide what
    // either column held. The same query runs after the refused save, and the two texts must
    // match.
    const QString antes = valor(QStringLiteral("SELECT COALESCE(xMesesCusto, -1) || '/' || COALESCE(flUsaCustosExtras, '-') FROM efabConfig "
                                               "WHERE cdEmpresa = 1")).toString();
    TffrmCustos frame;
    frame.show();
    frame.CarregaMetodoCusto(true);
    frame.cbCustosExtras->SetChecked(true);
    ASSERT_FALSE(frame.moXMeses->isHidden());
    frame.moXMeses->setText(QStringLiteral("0"));
    // A value of 0 counts as not filled in. The save shows its message and then throws to stop the
    // caller, before it touches the table or the configuration in memory, as the two checks after
    // it confirm.
    EXPECT_THROW(frame.GravaMetodoCusto(), EAbortSilencioso);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("O campo \"Qtde. meses\" deve ser preenchido.")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(xMesesCusto, -1) || '/' || COALESCE(flUsaCustosExtras, '-') FROM efabConfig "
                                   "WHERE cdEmpresa = 1")).toString(), antes) << "nothing written";
    EXPECT_FALSE(ConfiguracaoFabrica.UsaCustosExtras);

    frame.moXMeses->setText(QStringLiteral("6"));
    frame.GravaMetodoCusto();
    // One number goes into both month columns: 6 gives "6/6", followed by S for the extras and P
    // for the unchanged method. The configuration in memory must follow the table, or the program
    // would go on with the old cost settings.
    EXPECT_EQ(valor(QStringLiteral("SELECT xMesesCustosExtras || '/' || xMesesCusto || '/' || flUsaCustosExtras || '/' || flCusto "
                                   "FROM efabConfig WHERE cdEmpresa = 1")).toString(),
              QStringLiteral("6/6/S/P"));
    EXPECT_EQ(ConfiguracaoFabrica.MesesCustosExtras, QStringLiteral("6"));
    EXPECT_TRUE(ConfiguracaoFabrica.UsaCustosExtras);
    EXPECT_EQ(ConfiguracaoFabrica.MetodoCusto, QStringLiteral("P"));
}

// Two rules of the frame: without nuclei, row 1 stays hidden even when all three rows are asked
// for, leaving a height of two rows; and choosing an option in a row that is not marked yields no
// filter. ProduzNucleo has to be set before MostraLinhas.
TEST_F(FiltrosListasFabrica, InsumosSemNucleoELinhaDesmarcadaNaoFiltra) {
    TfrmInsumos frame;
    frame.ProduzNucleo = false;
    frame.MostraLinhas(true, true, true);
    EXPECT_TRUE(frame.Linhas[1].painel->isHidden()) << "no nucleus row without nuclei, whatever is asked";
    EXPECT_EQ(frame.height(), 2 * TfrmInsumos::AlturaLinha);
    frame.Linhas[2].opcoes->SetItemIndex(2);
    frame.OpcaoClick(2);
    const TFiltroInsumo f = frame.RetornaFiltro(QStringLiteral("R"));
    EXPECT_FALSE(f.marcado);
    EXPECT_TRUE(f.codigo.isEmpty());
    EXPECT_TRUE(f.nivel.isEmpty());
}

// ---- list reports ---------------------------------------------------------------------------

class RelatoriosListasFabrica : public FiltrosListasFabrica {
protected:
    TJanela<TffabFiltroRelRacao> relatorio(int id, const QString& tipo) {
        auto f = cria<TffabFiltroRelRacao>("TffabFiltroRelRacao");
        if (!f) return f;
        // what the mill screen's report button hands over
        const TRelatorioFabrica rf = RelatorioFabrica(id, TFiltroFabrica{});
        EXPECT_EQ(rf.flagTabela, tipo);
        f->setProperty("vdItemID", id);
        f->setProperty("vdItemIDRelatorio", rf.itemRelatorio);
        f->setProperty("vdFlagTabela", rf.flagTabela);
        // Runs in place of the preview window while the button's click is handled. Texts and items
        // are replaced on each preview, so they describe the latest one, while impressos counts up
        // until visualiza resets it.
        f->MostraPreview = [this](TfvdFormPreview2002& p) {
            textos.clear();
            itens.clear();
            for (int i = 0; i < int(p.Documento().paginas.size()); ++i) textos << p.Documento().Textos(i);
            for (const TPaginaRelatorio& pg : p.Documento().paginas) itens << pg.itens;
            ++impressos;
            if (!pdf.isEmpty()) pdfTexto = TextoDoPdf(p.Documento(), pdf);
        };
        f->show();
        processa();
        return f;
    }
    // Visualizar; the PDF kept in MIREL_TESTE_PDFS when that folder is given.
    void visualiza(TffabFiltroRelRacao& f, const QString& nomePdf = {}) {
        // Reset before the click, so that impressos equal to 1 means this click produced exactly
        // one preview. If the dialog refuses, it stays 0 and the collected messages tell why. The
        // pdf path must also be set by now, since the callback reads it.
        impressos = 0;
        pdf.clear();
        if (!nomePdf.isEmpty()) pdf = pasta.filePath(nomePdf);
        f.btVisualizar->click();
        processa();
        if (!pdf.isEmpty() && qEnvironmentVariableIsSet("MIREL_TESTE_PDFS"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("MIREL_TESTE_PDFS")).filePath(nomePdf));
    }
    // The text of the first occurrence of a template component; "<ausente>" when none printed.
    QString texto(const char* nome) const {
        for (const TItemPagina& i : itens)
            if (i.nome == QLatin1String(nome)) return i.texto;
        return QStringLiteral("<ausente>");
    }
    QStringList textos;
    QList<TItemPagina> itens;
    QString pdf, pdfTexto;
    int impressos = 0;
    // Removed together with the fixture, which is why visualiza copies a PDF elsewhere when it
    // should be kept.
    QTemporaryDir pasta;
    // Lives in the fixture so that it outlasts the component handed to a text handler, which works
    // with it during the call.
    TContextoSolto contexto;
};

TEST_F(RelatoriosListasFabrica, CompraAgrupadaUsaOModeloPorGrupoEValorMedioZeroSemQuantidade) {
    // A purchase with quantity 0 and unit value 2. Its mean value would be a total divided by 0,
    // so the report needs a rule of its own for this row.
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, vlUnitario, cdEntidade) VALUES (60, 1, 1, '2025-03-05', 'C', 0, 2, 71)"));
    auto f = relatorio(2, QStringLiteral("I"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Listagem --> Compra de Ingrediente"));
    EXPECT_FALSE(f->daInicial->isHidden());
    f->rgOrdenarPor->SetItemIndex(1);
    // Choosing type 1 and running its handler hides the order box, and the template that gets
    // printed is the one grouped by the ingredient's group.
    f->rgTipoRel->SetItemIndex(1);
    f->rgTipoRelClick();
    EXPECT_TRUE(f->rgOrdenarPor->isHidden());
    f->daInicial->SetData(QDate(2025, 3, 1));
    f->daFinal->SetData(QDate(2025, 3, 31));
    visualiza(*f, QStringLiteral("CompraIngredienteAgrupado.pdf"));
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(f->ArquivoRelatorio, QStringLiteral("fabIngredienteCompraGroupGrupo.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Compra de Ingrediente"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("MACROINGREDIENTES"))) << "grouped by the ingredient's group";
    // the only purchase of the period weighs 0: the mean unit value is 0, not a division error
    EXPECT_EQ(texto("SomaQuantidade"), FormataMascara(0.0, MascaraQuantidadeFabrica()));
    // The expected text is built with the same mask the factory uses, so the check holds for any
    // configured number of decimals.
    EXPECT_EQ(texto("lbValorUnitario"), FormataMascara(0.0, MascaraValorFabrica())) << textos.join('|').toStdString();
    // Read back from the exported PDF and not from the document in memory, so it also covers the
    // export.
    EXPECT_TRUE(pdfTexto.contains(QStringLiteral("MILHO"))) << pdfTexto.toStdString();
}

// The same dialog prints twice with a different situation. Index 2 lists only the inactive ration
// made here; index 0 lists all three. The situation group replaces the frame's active box, which
// is therefore hidden.
TEST_F(RelatoriosListasFabrica, ListagemDeRacaoPorSituacao) {
    racao(3, QStringLiteral("INATIVA"), QLatin1Char('C'), {}, QStringLiteral("flCreche = 'S'"));
    r.Executa(QStringLiteral("UPDATE efabTipoRacao SET flSituacao = 'I' WHERE cdRacao = 3 AND cdEmpresa = 1"));
    auto f = relatorio(21, QStringLiteral("R"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->daInicial->isHidden()) << "a listing has no period";
    EXPECT_FALSE(f->rgSituacao->isHidden());
    EXPECT_TRUE(f->frmFiltrosRel->pnAtiva->isHidden());
    f->rgSituacao->SetItemIndex(2);
    visualiza(*f);
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(f->ArquivoRelatorio, QStringLiteral("fabRacao.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("INATIVA"))) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("PRONTA")));
    f->rgSituacao->SetItemIndex(0);
    visualiza(*f, QStringLiteral("ListagemRacao.pdf"));
    ASSERT_EQ(impressos, 1);
    for (const char* n : {"PRONTA", "FABRICADA", "INATIVA"}) EXPECT_TRUE(textos.contains(QLatin1String(n))) << n;
}

TEST_F(RelatoriosListasFabrica, ProducaoDeRacaoMostraOsIngredientes) {
    // R2 made once: 600 of A and 400 of N used up
    const int producao = lancaRacao(kFabricada, QDate(2025, 3, 3), QStringLiteral("P"), 1000);
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoIngrediente (cdLancamentoIngrediente, cdEmpresa, cdIngrediente, dtLancamento, "
                             "flTipoLancamento, qtIngrediente, cdLancamentoRacao) VALUES (61, 1, 1, '2025-03-03', 'R', -600, %1)")
                  .arg(producao));
    r.Executa(QStringLiteral("INSERT INTO efabLancamentoNucleo (cdLancamentoNucleo, cdEmpresa, cdNucleo, dtLancamento, "
                             "flTipoLancamento, qtNucleo, cdLancamentoRacao) VALUES (62, 1, 1, '2025-03-03', 'R', -400, %1)")
                  .arg(producao));
    alcancaChaves();
    auto f = relatorio(26, QStringLiteral("R"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->rgOrdenarPor->isHidden());
    ASSERT_EQ(f->rgTipoRel->Items().size(), 3);
    f->rgTipoRel->SetItemIndex(2);
    f->daInicial->SetData(QDate(2025, 3, 1));
    f->daFinal->SetData(QDate(2025, 3, 31));
    visualiza(*f, QStringLiteral("ProducaoRacaoIngredientes.pdf"));
    ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
    EXPECT_EQ(f->ArquivoRelatorio, QStringLiteral("fabRacaoProducaoIngredientes.rtm"));
    EXPECT_TRUE(textos.contains(QStringLiteral("MILHO"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("NUCLEO A")));
    // Consumption is stored as a negative quantity, -600 and -400, but printed as positive:
    // 600,000 and a sum of 1.000,000.
    EXPECT_TRUE(textos.contains(QStringLiteral("600,000")));
    EXPECT_TRUE(textos.contains(QStringLiteral("1.000,000"))) << "the sum of both";
}

TEST_F(RelatoriosListasFabrica, SemRastreabilidadeOLoteSomeEAObservacaoAlarga) {
    lancaRacao(kPronta, QDate(2025, 3, 2), QStringLiteral("C"), 200, 2, 0);
    r.Executa(QStringLiteral("UPDATE efabLancamentoRacao SET deObservacao = 'SACOS', cdLoteProducao = NULL WHERE cdRacao = 1"));
    // Both settings change together and are set before the form opens. Each pass opens a new
    // dialog and collects its own items, so nothing from the pass without tracking can satisfy the
    // checks of the other.
    for (const bool rastreia : {false, true}) {
        SCOPED_TRACE(rastreia ? "rastreia" : "sem rastreabilidade");
        ConfiguracaoFabrica.ControlaRastreabilidade = rastreia;
        ConfiguracaoFabrica.ProduzRacaoPeloConsumo = rastreia;
        auto f = relatorio(22, QStringLiteral("R"));
        ASSERT_TRUE(f);
        f->daInicial->SetData(QDate(2025, 3, 1));
        f->daFinal->SetData(QDate(2025, 3, 31));
        // This local list hides the fixture's itens, and the callback below replaces the one
        // relatorio installed. In this test textos and the fixture's list stay empty, so look
        // items up with the local item().
        QList<TItemPagina> itens;
        f->MostraPreview = [&](TfvdFormPreview2002& p) {
            ++impressos;
            for (const TPaginaRelatorio& pg : p.Documento().paginas) itens << pg.itens;
        };
        visualiza(*f);
        ASSERT_EQ(impressos, 1) << mensagens.join(" | ").toStdString();
        const auto item = [&](const char* nome) -> const TItemPagina* {
            for (const TItemPagina& i : itens)
                if (i.nome == QLatin1String(nome)) return &i;
            return nullptr;
        };
        ASSERT_NE(item("ppdeObservacao"), nullptr);
        EXPECT_EQ(item("ppdeObservacao")->texto, QStringLiteral("SACOS"));
        if (rastreia) {
            EXPECT_DOUBLE_EQ(item("ppdeObservacao")->ret.width(), 50);
            EXPECT_NE(item("lbLote"), nullptr);
        } else {
            // Without the lot, the observation grows from 50 to 85.725, taking up 35.725 more. The
            // tolerance allows for rounding in the sum.
            EXPECT_NEAR(item("ppdeObservacao")->ret.width(), 85.725, 1e-6);
            EXPECT_EQ(item("lbLote"), nullptr);
            EXPECT_EQ(item("dbLote"), nullptr);
            EXPECT_NE(item("lbObservacao"), nullptr) << "the observation keeps its caption";
        }
    }
}

// Tests the number formatting without printing. The template is loaded from its file,
// AntesDeImprimir prepares it as before a print, and the handler named in the quantity's
// aoObterTexto is then called by hand. The decimals are configured first, so the preparation can
// use them.
TEST_F(RelatoriosListasFabrica, QuantidadeEntreParentesesMantemOsParentesesComAsCasasDaMascara) {
    ConfiguracaoFabrica.DecimaisQtdade = QStringLiteral("3");
    auto f = relatorio(22, QStringLiteral("R"));
    ASSERT_TRUE(f);
    TRelatorio rel(TModeloRelatorio::LeArquivo(QDir(PastaModelos()).filePath(QStringLiteral("fabRacaoCompra.rtm"))));
    f->AntesDeImprimir(rel);
    const TComponenteModelo* quantidade = rel.Modelo().Componente(QStringLiteral("dbQuantidade"));
    ASSERT_NE(quantidade, nullptr);
    const TEventoTexto* formata = rel.EventoTexto(quantidade->aoObterTexto);
    // The template refers to its handler by name only, so a name nobody registered shows up here
    // as null. The message prints that name.
    ASSERT_NE(formata, nullptr) << quantidade->aoObterTexto.toStdString();
    struct TCaso {
        const char* entrada;
        const char* saida;
    };
    // Parentheses mark a negative number. "(1.234,5)" is read as -1234.5 and comes out as
    // "(1.234,500)" with three decimals; "-12" takes the same form, "(12,000)"; an empty text
    // counts as zero and gives "0,000".
    for (const TCaso& c : {TCaso{"(1.234,5)", "(1.234,500)"}, TCaso{"-12", "(12,000)"}, TCaso{"", "0,000"}}) {
        SCOPED_TRACE(c.entrada);
        QString t = QString::fromUtf8(c.entrada);
        TComponenteImpresso ci{*quantidade, contexto};
        (*formata)(ci, t);
        EXPECT_EQ(t, QString::fromUtf8(c.saida));
    }
}

}  // namespace
