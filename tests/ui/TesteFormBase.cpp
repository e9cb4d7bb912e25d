// The form base: creation chain, centring, Enter as Tab, Escape, hot keys, required fields, progress.
#include "ApoioUI.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/SistemaIni.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMemo.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdTime.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "support/RestauraAplicacao.h"
#include "ui/util/FormPrincipal.h"

#include <QPointer>
#include <QProgressBar>
#include "ui/controls/TvdFormProperties.h"
#include <QTableWidget>

namespace {

// A small entry form: name (required), weight (required money), a disabled required field,
// a time, a memo, a grid and a plain edit, in this tab order.
class TfrmTesteCadastro : public TfvdFormConfirmarCancelarBase2002 {
    Q_OBJECT
public:
    // Builds the form in code. The fields are created in the order the Tab key should visit them,
    // since Qt's default focus chain follows creation; the validation and Enter tests depend on
    // that order, so a new field belongs at its place here.
    explicit TfrmTesteCadastro(QWidget* pai = nullptr) : TfvdFormConfirmarCancelarBase2002(pai) {
        setWindowTitle(QStringLiteral("Cadastro de teste"));
        resize(480, 330);
        // The required mark sits on the label, and SetFocusControl ties the label to its field.
        // Validation uses both: the label's text names the field in the message, and the tied
        // field supplies the value and receives the focus.
        auto rotulo = [this](const QString& t, int y, QWidget* campo, bool obrigatorio) {
            auto* r = new TvdStaticText(t, vdPanel1);
            r->setGeometry(10, y, 90, 20);
            r->SetFocusControl(campo);
            r->SetvdRequiredField(obrigatorio);
            return r;
        };
        edBloqueado = new TvdEdit(vdPanel1);
        edBloqueado->setGeometry(110, 40, 150, 20);
        // Required yet disabled: validation must pass over it although it is empty.
        edBloqueado->setEnabled(false);
        edNome = new TvdEdit(vdPanel1);
        edNome->setGeometry(110, 65, 150, 20);
        edPeso = new TvdMoney(vdPanel1);
        edPeso->setGeometry(110, 90, 100, 20);
        edHora = new TvdTime(vdPanel1);
        edHora->setGeometry(110, 115, 60, 20);
        memo = new TvdMemo(vdPanel1);
        memo->setGeometry(110, 140, 200, 50);
        cbAtivo = new TvdCheckBox(QStringLiteral("Ativo"), vdPanel1);
        cbAtivo->move(320, 65);
        grade = new QTableWidget(2, 3, vdPanel1);
        grade->setGeometry(110, 195, 250, 60);
        edObs = new TvdEdit(vdPanel1);
        edObs->setGeometry(110, 260, 150, 20);
        rotulo(QStringLiteral("Bloqueado"), 40, edBloqueado, true);
        stNome = rotulo(QStringLiteral("&Nome"), 65, edNome, true);
        // Weight uses the other label class, TvdLabel, so validation is tried with both kinds of
        // label.
        auto* rPeso = new TvdLabel(QStringLiteral("Peso"), vdPanel1);
        rPeso->setGeometry(10, 90, 90, 20);
        rPeso->SetFocusControl(edPeso);
        rPeso->vdRequiredField = true;
        rotulo(QStringLiteral("Hora"), 115, edHora, true);
        rotulo(QStringLiteral("Obs."), 260, edObs, false);
    }
    TvdEdit* edBloqueado;
    TvdEdit* edNome;
    TvdMoney* edPeso;
    TvdTime* edHora;
    TvdMemo* memo;
    TvdCheckBox* cbAtivo;
    QTableWidget* grade;
    TvdEdit* edObs;
    TvdStaticText* stNome;
};

// Gives each test a new TfrmTesteCadastro, built but not shown. Its creation chain has not run
// either, so a test calls GaranteCriacao or shows the form when it needs the results.
class TfvdFormBaseTeste : public TTesteUI {
protected:
    void SetUp() override {
        TTesteUI::SetUp();
        form = new TfrmTesteCadastro;
        // With the attribute set, closing would delete the form, while tests still read it after
        // closing and even show it again; TearDown does the deletion instead.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    void TearDown() override {
        // Goes before the base teardown. The QPointer is null if a test already destroyed the
        // form, and deleting null does nothing.
        delete form.data();
        DefineFormPrincipal(nullptr);
        TTesteUI::TearDown();
    }
    // Turns the outcome of the validation into a string that can be compared: empty when it
    // passes, else the last recorded message. An abort with no message recorded gets a text of its
    // own, so it is not mistaken for success.
    QString Validacao() {
        try {
            form->ValidaCamposObrigatorios();
            return {};
        } catch (const EAbortSilencioso&) {
            return mensagens.empty() ? QStringLiteral("abortou sem mensagem") : mensagens.back().texto;
        }
    }
    QPointer<TfrmTesteCadastro> form;
};

TEST_F(TfvdFormBaseTeste, CriacaoGravaOLogETraduz) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    vdAplicacao.SetvdGravaSQL(true);
    QList<QWidget*> traduzidos;
    vdAplicacao.OnTraduzComponente = [&](QWidget* w) { traduzidos << w; };
    vdAplicacao.SetMultiLanguage(true);
    form->GaranteCriacao();
    form->GaranteCriacao();  // once only
    // The object name comes from the class name without its leading T.
    EXPECT_EQ(form->objectName(), "frmTesteCadastro");
    const QString log = ambiente.LeArquivo("todasSQL.txt");
    EXPECT_EQ(log.count("--*** Abriu Tela - frmTesteCadastro ***"), 1) << log.toStdString();
    ASSERT_EQ(traduzidos.size(), 1);
    EXPECT_EQ(traduzidos[0], form.data());
    EXPECT_EQ(form->stOperacaoTela->text(), "Cadastro de teste");
    EXPECT_FALSE(form->btConfirmar->vdBitmapUp().isNull());
}

TEST_F(TfvdFormBaseTeste, SemTraducaoAtivaOGanchoNaoRoda) {
    int chamadas = 0;
    // The hook is set but SetMultiLanguage is not called, so creation must leave it alone.
    vdAplicacao.OnTraduzComponente = [&](QWidget*) { ++chamadas; };
    form->GaranteCriacao();
    EXPECT_EQ(chamadas, 0);
}

TEST_F(TfvdFormBaseTeste, CentraNaJanelaPrincipal) {
    QWidget principal;
    principal.setGeometry(100, 50, 1000, 700);
    auto* panelMenu = new QWidget(&principal);
    panelMenu->setObjectName("panelMenu");
    panelMenu->setGeometry(0, 20, 1000, 80);
    DefineFormPrincipal(&principal);
    form->resize(400, 200);
    form->PosicionaTela();
    const QPoint origem = principal.mapToGlobal(QPoint(0, 0));
    // Across: (1000 - 400) / 2 = 300. Down, the form is centred in the space below the panel,
    // whose bottom edge is at 20 + 80 = 100: 100 + 600 / 2 - 200 / 2 = 300, the same as 350 + 50 -
    // 100.
    EXPECT_EQ(form->pos(), origem + QPoint(300, 350 + 50 - 100));
    delete panelMenu;
    form->PosicionaTela();
    // Without the panel the full height counts: 350 - 100 = 250.
    EXPECT_EQ(form->pos(), origem + QPoint(300, 250));
}

TEST_F(TfvdFormBaseTeste, SemJanelaPrincipalNaoMove) {
    DefineFormPrincipal(nullptr);
    form->move(7, 9);
    form->PosicionaTela();
    EXPECT_EQ(form->pos(), QPoint(7, 9));
}

TEST_F(TfvdFormBaseTeste, BotoesNoCantoInferiorDireito) {
    form->GaranteCriacao();
    // Cancel is 91 by 26, with 15 pixels to the right and 10 below: x 374, y 294. Confirm stands 4
    // pixels to its left, at x 279.
    EXPECT_EQ(form->btCancelar->geometry(), QRect(480 - 91 - 15, 330 - 26 - 10, 91, 26));
    EXPECT_EQ(form->btConfirmar->x(), form->btCancelar->x() - 91 - 4);
    EXPECT_EQ(form->btConfirmar->y(), form->btCancelar->y());
}

TEST_F(TfvdFormBaseTeste, EnterFuncionaComoTab) {
    Mostra(form);
    form->edNome->setFocus();
    // The disabled field and the check box are not in the tab order.
    const QList<QWidget*> ordem = {form->edPeso, form->edHora, form->memo};
    for (QWidget* esperado : ordem) {
        // The key goes to whatever holds the focus now, so the loop walks the real focus chain
        // step by step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), esperado) << esperado->metaObject()->className();
    }
    // A memo keeps Enter: a new line, same field.
    QTest::keyClicks(form->memo, "a");
    QTest::keyClick(form->memo, Qt::Key_Return);
    QTest::keyClicks(form->memo, "b");
    EXPECT_EQ(form->memo->toPlainText(), "a\nb");
    EXPECT_EQ(QApplication::focusWidget(), form->memo);
    // A grid gets Tab: the next column.
    form->grade->setFocus();
    form->grade->setCurrentCell(0, 0);
    QTest::keyClick(form->grade, Qt::Key_Return);
    EXPECT_EQ(form->grade->currentColumn(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->grade);
    // Enter never reaches an edit's text.
    form->edObs->setFocus();
    QTest::keyClick(form->edObs, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), form->edObs);
    EXPECT_EQ(form->edObs->text(), "");
}

TEST_F(TfvdFormBaseTeste, SemEnterComoTabOFocoFica) {
    form->vdFormProperties1->vdEnterLikeTab = false;
    Mostra(form);
    form->edNome->setFocus();
    QTest::keyClick(form->edNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->edNome);
}

TEST_F(TfvdFormBaseTeste, EscCancela) {
    int resultado = -1;
    QObject::connect(form, &QDialog::finished, [&](int r) { resultado = r; });
    Mostra(form);
    form->edNome->setFocus();
    QTest::keyClick(form->edNome, Qt::Key_Escape);
    EXPECT_EQ(resultado, mrCancel);
}

TEST_F(TfvdFormBaseTeste, AtalhosConfirmamECancelam) {
    const struct {
        Qt::Key tecla;
        int resultado;
    } casos[] = {{Qt::Key_O, mrOk}, {Qt::Key_A, mrCancel}};
    for (const auto& c : casos) {
        int resultado = -1;
        auto conexao = QObject::connect(form, &QDialog::finished, [&](int r) { resultado = r; });
        Mostra(form);
        form->edNome->setFocus();
        QTest::keyClick(form->edNome, c.tecla, Qt::AltModifier);
        EXPECT_EQ(resultado, c.resultado);
        // The lambda holds a reference to this pass's resultado, so the connection is cut at the
        // end of the pass; otherwise the next closing would also write to a variable that is gone.
        QObject::disconnect(conexao);
    }
}

TEST_F(TfvdFormBaseTeste, TeclasDeSuporte) {
    const TRestauraAplicacao restaura;  // whatever way the test ends
    Mostra(form);
    // Named here because Shift+F12 lists object names, from the focused field up to the form.
    form->edNome->setObjectName("edNome");
    form->edNome->setFocus();
    QTest::keyClick(form->edNome, Qt::Key_F12);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].tipo, TvdMsgType::vdmtInformativo);
    // F12 lists the class chain, starting with the form's own class. The comparison stops after
    // TfvdFormBase2002 and leaves the rest of the text open.
    EXPECT_TRUE(mensagens[0].texto.startsWith("TfrmTesteCadastro\nTfvdFormConfirmarCancelarBase2002\nTfvdFormBase2002\n"));
    QTest::keyClick(form->edNome, Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[1].texto, "edNome\nvdPanel1\nfrmTesteCadastro");
    QTest::keyClick(form->edNome, Qt::Key_F11, Qt::ShiftModifier);
    // Shift+F11 stores the SQL logging switch in the system ini file, so the effect is read back
    // from there.
    EXPECT_EQ(LeIniSistema("Config", "GravaSQL"), "S");
    // A time edit never reaches the form's key-down.
    form->edHora->setFocus();
    QTest::keyClick(form->edHora, Qt::Key_F12);
    EXPECT_EQ(mensagens.size(), 2u);
}

TEST_F(TfvdFormBaseTeste, CamposObrigatoriosNaOrdemDeTab) {
    form->GaranteCriacao();
    Mostra(form);
    // The disabled empty field comes first in tab order and is skipped.
    EXPECT_EQ(Validacao(), "O campo \"Nome\" é obrigatório.");
    EXPECT_EQ(QApplication::focusWidget(), form->edNome);
    form->edNome->setText("Sala 1");
    // Money is held to a different rule from text: zero is not accepted, and 0,01 is enough to
    // pass.
    EXPECT_EQ(Validacao(), "O campo \"Peso\" deve ser maior que zero.");
    EXPECT_EQ(QApplication::focusWidget(), form->edPeso);
    form->edPeso->setText("0,01");
    // A time of 00:00 counts as not filled in.
    form->edHora->setText("00:00");
    EXPECT_EQ(Validacao(), "O campo \"Hora\" é obrigatório.");
    form->edHora->setText("07:30");
    // Cleared so the check after it sees messages from this last validation alone.
    mensagens.clear();
    EXPECT_EQ(Validacao(), "");
    EXPECT_TRUE(mensagens.empty());
    // A hidden label is not checked.
    form->edNome->clear();
    // With its label hidden the name may be empty, although the field itself is still on screen.
    form->stNome->hide();
    EXPECT_EQ(Validacao(), "");
}

TEST_F(TfvdFormBaseTeste, CamposObrigatoriosPassamPelaTraducao) {
    // The hook recognises the message by its key and replaces the text through r. The %p in the
    // replacement is filled in afterwards with the label's name, so a translation has to keep it.
    vdAplicacao.OnTraduzTexto = [](const QString& texto, const QString& chave, QString& r) {
        if (chave == "uvdConst_msg_eCampoObrigatorio") r = "El campo \"%p\" es obligatorio.";
        Q_UNUSED(texto);
    };
    EXPECT_EQ(Validacao(), "El campo \"Nome\" es obligatorio.");
}

TEST_F(TfvdFormBaseTeste, LimpaCampos) {
    form->edNome->setText("x");
    form->edPeso->setText("12,00");
    form->memo->setPlainText("y");
    form->edBloqueado->setText("fica");
    form->stNome->SetvdMostraAlerta(true);
    // Clearing resets a money field to 0,00 and not to an empty text, turns off the alert on the
    // label, and leaves the disabled field's content alone.
    form->LimpaCampos();
    EXPECT_EQ(form->edNome->text(), "");
    EXPECT_EQ(form->edPeso->text(), "0,00");
    EXPECT_EQ(form->memo->toPlainText(), "");
    EXPECT_EQ(form->edBloqueado->text(), "fica");
    EXPECT_FALSE(form->stNome->vdMostraAlerta());
}

TEST_F(TfvdFormBaseTeste, CoresDoDialogo) {
    form->GaranteCriacao();
    EXPECT_EQ(form->palette().color(QPalette::Window), CorTColor(0x00F0EBE8));
    EXPECT_EQ(form->vdPanel1->Color(), CorTColor(0x00F0EBE8));
    EXPECT_EQ(form->shpCinzaEscurro->palette().color(QPalette::Window), CorTColor(0x005F4B40));
    EXPECT_EQ(form->shpCinzaEscurro->height(), 30);
    // The background follows the read-only state in both directions: grey when set, white again
    // when it is lifted.
    form->edNome->setReadOnly(true);
    EXPECT_EQ(form->edNome->palette().color(QPalette::Base), CorTColor(0x00EBE8E6));
    form->edNome->setReadOnly(false);
    EXPECT_EQ(form->edNome->palette().color(QPalette::Base), CorTColor(0x00FFFFFF));
}

// A disabled field shows it: the read-only grey behind a faded text.
TEST_F(TfvdFormBaseTeste, CampoDesabilitadoPareceDesabilitado) {
    Mostra(form);
    const QPalette p = form->edBloqueado->palette();
    EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), CorTColor(0x00EBE8E6));
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Base), form->edNome->palette().color(QPalette::Active, QPalette::Base));
    EXPECT_NE(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
}

// A click on a field that takes no typing leaves no other field listening for the next keys.
TEST_F(TfvdFormBaseTeste, CliqueEmCampoDesabilitadoNaoDeixaATeclaNoCampoAnterior) {
    Mostra(form);
    // Two ways of not taking typing: a disabled field, and an enabled one whose focus policy
    // refuses the focus.
    for (TvdEdit* inativo : {form->edBloqueado, form->edObs}) {
        form->edNome->clear();
        // edObs is put back to normal at the start of a pass and loses its focus policy just when
        // it is the one under test.
        form->edObs->setEnabled(true);
        form->edObs->setFocusPolicy(Qt::StrongFocus);
        if (inativo == form->edObs) form->edObs->setFocusPolicy(Qt::NoFocus);
        form->edNome->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form->edNome);
        QTest::mouseClick(inativo, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_NE(QApplication::focusWidget(), form->edNome) << inativo->objectName().toStdString();
        // Keys go where a real keyboard would send them: to the focused widget, or to the form
        // when nothing has the focus.
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(), "1.800");
        EXPECT_EQ(form->edNome->text(), "") << inativo->objectName().toStdString();
    }
    // A click on a field that takes typing moves the focus there as usual.
    form->edNome->setFocus();
    QTest::mouseClick(form->edPeso, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QApplication::focusWidget(), form->edPeso);
}

// Enter on the last field confirms the dialog's default button; on any other field it moves on.
TEST_F(TfvdFormBaseTeste, EnterNoUltimoCampoConfirmaOBotaoPadrao) {
    int cliques = 0;
    form->btConfirmar->setDefault(true);
    QObject::connect(form->btConfirmar, &QPushButton::clicked, [&] { ++cliques; });
    Mostra(form);
    form->edNome->setFocus();
    QTest::keyClick(form->edNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->edPeso);
    EXPECT_EQ(cliques, 0);
    // edObs is the last field in the tab order, so here Enter presses the default button rather
    // than moving on.
    form->edObs->setFocus();
    QTest::keyClick(form->edObs, Qt::Key_Return);
    EXPECT_EQ(cliques, 1);
    // Without a default button the last field still hands Enter on as Tab.
    form->btConfirmar->setDefault(false);
    form->edObs->setFocus();
    QTest::keyClick(form->edObs, Qt::Key_Return);
    EXPECT_EQ(cliques, 1);
}

// Windows open inside the area (the screen below the main window's menu bar), shrunk when larger.
TEST(EncaixaJanela, RetanguloDentroDaArea) {
    // Starts at y 60 and ends at 768. The fourth case is moved back to 1366 - 400 = 966 and 768 -
    // 300 = 468 and keeps its size; the last one is larger than the area and takes its exact
    // rectangle.
    const QRect area(0, 60, 1366, 708);
    const struct {
        QRect janela, esperado;
    } casos[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},  // already inside
        {{-38, 64, 1100, 640}, {0, 64, 1100, 640}},    // left edge cut off
        {{100, 10, 400, 300}, {100, 60, 400, 300}},    // over the menu bar
        {{1200, 600, 400, 300}, {966, 468, 400, 300}}, // past the right and bottom edges
        {{0, 0, 1600, 900}, {0, 60, 1366, 708}},       // larger than the area
    };
    for (const auto& c : casos) EXPECT_EQ(EncaixaRetangulo(c.janela, area), c.esperado) << c.janela.x() << "," << c.janela.y();
    // An empty area means there is nothing to fit into, and the rectangle comes back unchanged.
    EXPECT_EQ(EncaixaRetangulo(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}

TEST(EncaixaJanela, AreaFicaAbaixoDaBarraDeMenuDaJanelaPrincipal) {
    DefineAreaTelaTeste(QRect(0, 0, 1366, 768));
    {
        QWidget principal;
        principal.setGeometry(0, 0, 1366, 740);
        auto* barra = new QWidget(&principal);
        barra->setGeometry(0, 20, 1366, 28);
        DefineFormPrincipal(&principal);
        DefineBarraMenuPrincipal(barra);
        principal.show();
        QApplication::processEvents();
        // Bottom edge of the bar in screen coordinates, 28 being its height; taken after showing,
        // since the window's frame can shift the contents.
        const int abaixo = barra->mapToGlobal(QPoint(0, 28)).y();
        EXPECT_EQ(AreaJanelas(nullptr), QRect(0, abaixo, 1366, 768 - abaixo));
        // the main window itself is not held below its own bar
        EXPECT_EQ(AreaJanelas(&principal), QRect(0, 0, 1366, 768));
        QWidget janela;
        janela.setGeometry(-38, 0, 1100, 640);
        EncaixaJanela(&janela);
        EXPECT_TRUE(AreaJanelas(&janela).contains(janela.frameGeometry()));
        // These tests have no fixture to clean up, so both globals are cleared while the widgets
        // they point to still exist; the empty rectangle after the block ends the fixed screen.
        DefineBarraMenuPrincipal(nullptr);
        DefineFormPrincipal(nullptr);
    }
    DefineAreaTelaTeste({});
}

// A main window narrower than the screen bounds the windows across: the herd screen's 1100
// pixels shrink to the 1024 of the main window; a main window pushed mostly off the screen
// no longer does.
TEST(EncaixaJanela, AreaNaoPassaDaLarguraDaJanelaPrincipal) {
    DefineAreaTelaTeste(QRect(0, 0, 1366, 768));
    {
        QWidget principal;
        principal.setGeometry(0, 0, 1024, 700);
        auto* barra = new QWidget(&principal);
        barra->setGeometry(0, 20, 1024, 28);
        DefineFormPrincipal(&principal);
        DefineBarraMenuPrincipal(barra);
        principal.show();
        QApplication::processEvents();
        const QRect p = principal.frameGeometry();
        const int abaixo = barra->mapToGlobal(QPoint(0, 28)).y();
        // Across, the area is the main window's; down, it still runs from the bar to the bottom of
        // the screen.
        EXPECT_EQ(AreaJanelas(nullptr), QRect(p.left(), abaixo, p.width(), 768 - abaixo));
        QWidget janela;
        janela.setGeometry(0, abaixo, 1100, 640);
        EncaixaJanela(&janela);
        // A strip one pixel high at the top of the main window: this compares left and right edges
        // and leaves the height out, as the window may reach below the main one.
        EXPECT_TRUE(p.contains(QRect(janela.frameGeometry().left(), p.top(), janela.frameGeometry().width(), 1)))
            << janela.frameGeometry().x() << " " << janela.frameGeometry().width();
        EXPECT_EQ(janela.height(), 640);  // only the width is the main window's
        // At x 1066 just 300 of the window's 1024 pixels remain on screen, and the area goes back
        // to the full 1366.
        principal.move(1366 - 300, 0);
        QApplication::processEvents();
        EXPECT_EQ(AreaJanelas(nullptr).width(), 1366);
        DefineBarraMenuPrincipal(nullptr);
        DefineFormPrincipal(nullptr);
    }
    DefineAreaTelaTeste({});
}

TEST(TfvdFormPercentual2002, TextoDoPercentual) {
    // A total of 0 gives 0,00% whatever the count. Values over 100 are not capped: 1234 of 1 is
    // 123.400,00%, with a point for thousands and a comma for decimals.
    const struct {
        double n, total;
        QString texto;
    } casos[] = {{0, 0, "0,00%"}, {5, 0, "0,00%"}, {1, 3, "33,33%"}, {3, 3, "100,00%"}, {1234, 1, "123.400,00%"}};
    for (const auto& c : casos) EXPECT_EQ(TfvdFormPercentual2002::TextoPercentual(c.n, c.total), c.texto);
}

// The wait window's bar stands where its percentage says, at every step of a stage.
TEST(TfvdFormPercentual2002, BarraDaJanelaAguardeAcompanhaOPercentual) {
    QWidget dono;
    TJanelaAguarde espera(&dono, QStringLiteral("Trabalhando..."));
    espera.Posicao(0, 10);
    TfvdFormPercentual2002* janela = nullptr;
    // The test looks for the window that espera opened among the visible top-level ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfvdFormPercentual2002*>(w); p && p->isVisible()) janela = p;
    ASSERT_NE(janela, nullptr);
    for (int passo : {0, 3, 7, 10}) {
        espera.Posicao(passo, 10);
        // The bar counts steps, with the stage's total as its maximum, so its value is the step
        // itself and not the percentage.
        EXPECT_EQ(janela->Gauge1->value(), passo);
        EXPECT_EQ(janela->lbPercentual->text(), TfvdFormPercentual2002::TextoPercentual(passo, 10));
    }
    espera.Posicao(2, 4);  // a new stage with its own total
    EXPECT_EQ(janela->Gauge1->maximum(), 4);
    EXPECT_EQ(janela->Gauge1->value(), 2);
}

// A launch sets the maximum and then shows the window (its creation runs on showing): the
// percentage is still over that maximum, 3 of 8 steps 37,50% (was 300,00%, over a total of 1).
TEST(TfvdFormPercentual2002, MaximoDadoAntesDeMostrar) {
    QWidget dono;
    auto* janela = new TfvdFormPercentual2002(&dono);
    janela->SetMaximo(8);
    janela->SetPosicao(1);
    janela->show();
    ASSERT_TRUE(janela->Criado());
    int passo = 2;
    // Incrementa adds one to the counter it is given and then shows it: 2 becomes 3, and 3 / 8 is
    // 37,50%. Starting at 7 it reaches 8 and 100,00%.
    janela->Incrementa(passo);
    EXPECT_EQ(janela->lbPercentual->text(), "37,50%");
    passo = 7;
    janela->Incrementa(passo);
    EXPECT_EQ(janela->lbPercentual->text(), "100,00%");
    EXPECT_EQ(janela->Gauge1->maximum(), 8);
    // the wait window given its steps up front, then its positions alone
    TJanelaAguarde espera(&dono, QStringLiteral("Trabalhando..."), 4);
    espera.Posicao(3);
    TfvdFormPercentual2002* aguarde = nullptr;
    // dono now has two of these windows as children; the one that is not janela belongs to espera.
    for (auto* w : dono.findChildren<TfvdFormPercentual2002*>())
        if (w != janela) aguarde = w;
    ASSERT_NE(aguarde, nullptr);
    EXPECT_EQ(aguarde->lbPercentual->text(), "75,00%");
}

TEST(TfvdFormPercentual2002, CancelarParaAOperacao) {
    QPointer<TfvdFormPercentual2002> p = TfvdFormPercentual2002::CreateNoTopo();
    // Keeps the window alive if the cancel click closes it, as the test still calls it afterwards;
    // it is deleted by hand at the end.
    p->setAttribute(Qt::WA_DeleteOnClose, false);
    p->GaranteCriacao();
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    p->SetMaximo(4);
    int contador = 0;
    p->Incrementa(contador);
    EXPECT_EQ(contador, 1);
    EXPECT_EQ(p->lbPercentual->text(), "25,00%");
    EXPECT_EQ(p->Gauge1->value(), 1);
    EXPECT_TRUE(p->Continua());
    // Cancelling reaches the running operation in two ways: Continua turns false, and the next
    // Incrementa throws EAbortSilencioso, which breaks out of a loop that does not ask.
    p->btCancelar->click();
    EXPECT_FALSE(p->Continua());
    EXPECT_THROW(p->Incrementa(contador), EAbortSilencioso);
    EXPECT_FALSE(p->PodeContinuar());
    delete p.data();
}

}  // namespace

#include "TesteFormBase.moc"
