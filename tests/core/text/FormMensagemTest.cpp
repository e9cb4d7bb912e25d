// The message dialog: buttons, titles and results per kind, hot keys, the copy text,
// the height rule, the routines' result mapping and the error log before showing.
#include "core/util/Pastas.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/widgets/FormMensagem.h"
#include "core/text/Mensagem.h"
#include "support/AmbienteTeste.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Googletest prints std::string readably in failures, which it does not do for QString.
std::string s(const QString& q) { return q.toStdString(); }

// What a message kind must show; legendaSim is empty where the yes button is hidden and is not
// compared then.
struct CasoTipo {
    TvdMsgType tipo;
    const char* nome;
    bool simVisivel;
    const char* legendaSim;
    const char* legendaNao;
};

// The screenshot test walks its texts and titles in step with this table, so a change of order or
// length here has to be made there too.
const CasoTipo kTipos[] = {
    {TvdMsgType::vdmtAlert, "atencao", false, "", "Fech&ar"},
    {TvdMsgType::vdmtError, "erro", false, "", "Fech&ar"},
    {TvdMsgType::vdmtConfirm, "confirmacao", true, "&Sim", "&Não"},
    {TvdMsgType::vdmtOKCancel, "okcancelar", true, "&OK", "Cancel&ar"},
    {TvdMsgType::vdmtInformativo, "informacao", false, "", "Fech&ar"},
};

// Runs `acao` on the modal dialog once it is up, while the routine waits in exec().
int ComDialogo(const std::function<int()>& rotina, const std::function<void(TfvdFormMensagem2002*)>& acao) {
    // The timer must be set before the routine is called, because exec() does not return until the
    // dialog closes. Its event loop then runs the action. The action is captured by copy, so it
    // does not depend on the caller's object.
    QTimer::singleShot(0, [acao] {
        // Null when no modal window is up or it is another class; a test failure is recorded then,
        // and the action is skipped.
        auto* d = qobject_cast<TfvdFormMensagem2002*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no message dialog is showing";
            return;
        }
        acao(d);
    });
    return rotina();
}

}  // namespace

TEST(FormMensagem, CanBeCreatedByName) {
    // The factory returns a plain widget, owned here; the cast proves that the name leads to the
    // right class.
    std::unique_ptr<QWidget> w(TRegistroFormularios::Cria(QStringLiteral("TfvdFormMensagem2002"), nullptr));
    EXPECT_NE(qobject_cast<TfvdFormMensagem2002*>(w.get()), nullptr);
}

TEST(FormMensagem, EachKindShowsItsButtonsAndEachButtonGivesItsResult) {
    for (const CasoTipo& c : kTipos) {
        for (bool sim : {true, false}) {
            // Kinds without a yes button are tried once, with the other button.
            if (sim && !c.simVisivel) continue;
            // A click closes the dialog, so a fresh one is needed for each button.
            TfvdFormMensagem2002 d;
            d.DefineMensagem(QStringLiteral("Mensagem de teste."));
            d.DefineTipoMensagem(c.tipo);
            d.DefineTitulo(QStringLiteral("Título"));
            d.show();
            // isHidden tells whether the button itself was hidden, regardless of the state of its
            // parent.
            EXPECT_EQ(!d.btSim->isHidden(), c.simVisivel) << c.nome;
            EXPECT_FALSE(d.btNao->isHidden()) << c.nome;
            if (c.simVisivel) EXPECT_EQ(s(d.btSim->text()), c.legendaSim) << c.nome;
            EXPECT_EQ(s(d.btNao->text()), c.legendaNao) << c.nome;
            EXPECT_FALSE(d.btImagem->pixmap().isNull()) << c.nome;
            // The title is given as "Título" and shown in capitals.
            EXPECT_EQ(d.stDisponivel->text(), QStringLiteral("TÍTULO"));
            QTest::mouseClick(sim ? d.btSim : d.btNao, Qt::LeftButton);
            EXPECT_EQ(d.result(), sim ? TfvdFormMensagem2002::mrYes : TfvdFormMensagem2002::mrNo) << c.nome;
            EXPECT_FALSE(d.isVisible());
        }
    }
}

TEST(FormMensagem, HotKeysEscapeAndClosing) {
    struct Caso {
        TvdMsgType tipo;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        int resultado;  // -1: still open
    };
    // For vdmtConfirm, N works with or without Alt, and Escape counts as no. With vdmtAlert, S
    // must do nothing and N closes, although its visible button reads "Fech&ar".
    const Caso casos[] = {
        {TvdMsgType::vdmtConfirm, Qt::Key_S, Qt::NoModifier, TfvdFormMensagem2002::mrYes},
        {TvdMsgType::vdmtConfirm, Qt::Key_N, Qt::NoModifier, TfvdFormMensagem2002::mrNo},
        {TvdMsgType::vdmtConfirm, Qt::Key_N, Qt::AltModifier, TfvdFormMensagem2002::mrNo},
        {TvdMsgType::vdmtConfirm, Qt::Key_Escape, Qt::NoModifier, TfvdFormMensagem2002::mrNo},
        // The hot keys follow the hidden texts whatever the buttons say.
        {TvdMsgType::vdmtOKCancel, Qt::Key_S, Qt::NoModifier, TfvdFormMensagem2002::mrYes},
        {TvdMsgType::vdmtAlert, Qt::Key_N, Qt::NoModifier, TfvdFormMensagem2002::mrNo},
        {TvdMsgType::vdmtAlert, Qt::Key_S, Qt::NoModifier, -1},  // its yes button is hidden
        {TvdMsgType::vdmtAlert, Qt::Key_X, Qt::NoModifier, -1},
    };
    for (const Caso& c : casos) {
        TfvdFormMensagem2002 d;
        d.DefineTipoMensagem(c.tipo);
        d.DefineMensagem(QStringLiteral("Texto"));
        d.show();
        QTest::keyClick(&d, c.tecla, c.mod);
        // -1 stands for a key that is ignored; result() is not looked at then, since the dialog
        // has not finished.
        if (c.resultado < 0) {
            EXPECT_TRUE(d.isVisible()) << int(c.tecla);
        } else {
            EXPECT_FALSE(d.isVisible()) << int(c.tecla);
            EXPECT_EQ(d.result(), c.resultado) << int(c.tecla);
        }
    }
    // Closing the window gives mrCancel, unlike Escape, which gives mrNo. Callers can tell the two
    // apart.
    TfvdFormMensagem2002 d;
    d.DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    d.show();
    d.close();
    EXPECT_EQ(d.result(), TfvdFormMensagem2002::mrCancel);
}

TEST(FormMensagem, CopyTextWithAndWithoutButtonLine) {
    TfvdFormMensagem2002 d;
    d.DefineTipoMensagem(TvdMsgType::vdmtAlert);
    d.DefineTitulo(QStringLiteral("Atenção"));
    // The lone carriage return has to come out as a full \r\n in the copied text.
    d.DefineMensagem(QStringLiteral("Linha 1\rLinha 2"));
    d.show();
    const QString esperado = QStringLiteral("\r\n===========\r\n| ATENÇÃO |\r\nLinha 1\r\nLinha 2\r\n===========\r\n");
    EXPECT_EQ(s(d.TextoCopia()), s(esperado));

    // A derived form that shows its static texts gets the button line.
    d.stSim->show();
    d.stNao->show();
    EXPECT_EQ(s(d.TextoCopia()), s(QStringLiteral("\r\n===========\r\n| ATENÇÃO |\r\nLinha 1\r\nLinha 2\r\n"
                                                  "[ Sim ]   [ Não ]\r\n===========\r\n")));
    // With the yes text hidden, the button line keeps the other one, without leftover spacing.
    d.stSim->hide();
    EXPECT_EQ(s(d.TextoCopia()), s(QStringLiteral("\r\n===========\r\n| ATENÇÃO |\r\nLinha 1\r\nLinha 2\r\n"
                                                  "[ Não ]\r\n===========\r\n")));
}

TEST(FormMensagem, CtrlCCopiesAndCtrlShiftCDoesNot) {
    QClipboard* area = QGuiApplication::clipboard();
    TfvdFormMensagem2002 d;
    d.DefineTipoMensagem(TvdMsgType::vdmtInformativo);
    d.DefineTitulo(QStringLiteral("Informação"));
    d.DefineMensagem(QStringLiteral("Copiada"));
    d.show();
    // A known text goes in first, so a clipboard that was left alone can be told from one that was
    // written.
    area->setText(QStringLiteral("antes"));
    // Shift has to be checked as well as Ctrl, or this combination would copy too.
    QTest::keyClick(&d, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area->text(), QStringLiteral("antes"));
    QTest::keyClick(&d, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(s(area->text()), s(d.TextoCopia()));
    EXPECT_TRUE(d.isVisible());
    // Puts the marker back; otherwise the text from Ctrl+C would still be there and the button
    // check would pass even if the button did nothing.
    area->setText(QStringLiteral("antes"));
    QTest::mouseClick(d.btCopiar, Qt::LeftButton);
    EXPECT_EQ(s(area->text()), s(d.TextoCopia()));
}

TEST(FormMensagem, HeightGrowsSixteenPixelsPerLineBeyondFour) {
    TfvdFormMensagem2002 d;
    // A range instead of one number, because where a long line wraps depends on the font in use.
    struct Caso {
        QString texto;
        int minimo, maximo;
    };
    // Four lines fit without growth, and each further one adds 16: five give 16, six give 32. \r\n
    // counts as one break. In the last case the long line takes two or three lines, so six or
    // seven in all, 32 or 48 pixels.
    const Caso casos[] = {
        {QStringLiteral("Curta."), 0, 0},
        {QStringLiteral("1\r2\r3\r4"), 0, 0},
        {QStringLiteral("1\r2\r3\r4\r5"), 16, 16},
        {QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6"), 32, 32},
        // Four short lines and a long one that wraps at blanks into two or three lines.
        {QStringLiteral("1\r2\r3\r4\r") + QStringLiteral("palavra ").repeated(12), 32, 48},
    };
    for (const Caso& c : casos) {
        const int extra = d.RetornaAlturaAdicional(c.texto);
        EXPECT_GE(extra, c.minimo) << s(c.texto);
        EXPECT_LE(extra, c.maximo) << s(c.texto);
    }
    d.DefineMensagem(QStringLiteral("1\r2\r3\r4\r5"));
    d.AjustaAltura();
    EXPECT_EQ(d.height(), TfvdFormMensagem2002::AlturaProjeto + 16);
    // The argument is taken off: 16 for the fifth line minus 20 gives -4. The sum starts from the
    // design height, not the current one, so repeated calls do not add up.
    d.AjustaAltura(20);
    EXPECT_EQ(d.height(), TfvdFormMensagem2002::AlturaProjeto - 4);

    // A word wider than the label counts its pieces, not one line per character.
    const int palavraLonga = d.RetornaAlturaAdicional(QStringLiteral("/home/usuario/") + QStringLiteral("x").repeated(120));
    // Three extra lines at most; one line per character would give well over a hundred.
    EXPECT_LE(palavraLonga, 3 * 16);
}

TEST(FormMensagem, ButtonsStayAnchoredToTheBottomWhenTheDialogGrows) {
    TfvdFormMensagem2002 d;
    d.DefineTipoMensagem(TvdMsgType::vdmtConfirm);
    // Seven lines are three beyond the four that fit, so 3 * 16 = 48 is the shift expected below.
    d.DefineMensagem(QStringLiteral("1\r2\r3\r4\r5\r6\r7"));
    d.AjustaAltura();
    d.show();
    EXPECT_EQ(d.height(), TfvdFormMensagem2002::AlturaProjeto + 48);
    // The buttons keep their size and move down by the full 48, while the message label takes the
    // same 48 as height, so nothing overlaps.
    EXPECT_EQ(d.btSim->geometry(), QRect(172, 158 + 48, 91, 26));
    EXPECT_EQ(d.btNao->geometry(), QRect(273, 157 + 48, 91, 26));
    EXPECT_EQ(d.lbMensagem->height(), 94 + 48);
}

TEST(FormMensagem, ScreenshotOfEachKindLooksLikeADialog) {
    // Pictures are saved when this variable names a folder. Without it the colour checks still run
    // and nothing is written.
    const QString pasta = qEnvironmentVariable("MIREL_CAPTURAS");
    if (!pasta.isEmpty()) QDir().mkpath(pasta);
    const char* const textos[] = {
        "O campo \"Identificação\" é obrigatório.",
        "O registro não pode ser excluído, pois é usado em outras operações.",
        "A matriz \"1234\" está lactante. Confirma a cobertura?",
        "Os dados atuais serão substituídos pelos dados da cópia de segurança \"copia_2026_12_13.fbk\".\r\r"
        "Confirma a restauração?",
        "Operação concluída.",
    };
    const char* const titulos[] = {"Atenção", "Operação não permitida", "Confirme", "Confirme", "Informação"};
    // Picks the text and title for the kind; both arrays follow the order of kTipos.
    int i = 0;
    for (const CasoTipo& c : kTipos) {
        TfvdFormMensagem2002 d;
        d.DefineMensagem(QString::fromUtf8(textos[i]));
        // The information kind is drawn 20 pixels shorter, the same height the routine test below
        // expects from MensagemInformacao.
        d.AjustaAltura(c.tipo == TvdMsgType::vdmtInformativo ? 20 : 0);
        d.DefineTipoMensagem(c.tipo);
        d.DefineTitulo(QString::fromUtf8(titulos[i]));
        d.show();
        const QImage img = d.grab().toImage();
        ASSERT_FALSE(img.isNull());
        // Samples one point at mid-width, two pixels from the top, where the band must be. The
        // next check takes a point 30 pixels below the middle, which text must not cover for the
        // colour to match.
        EXPECT_EQ(img.pixelColor(img.width() / 2, 2).rgb(), QColor(0x40, 0x4B, 0x5F).rgb()) << c.nome;  // dark band
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2 + 30).rgb(), QColor(0xE8, 0xEB, 0xF0).rgb())
            << c.nome;  // light body
        if (!pasta.isEmpty()) img.save(pasta + QStringLiteral("/mensagem-%1.png").arg(QString::fromLatin1(c.nome)));
        ++i;
    }
}

TEST(Mensagem, RoutinesMapTheDialogResult) {
    // With no answer function set, the routines open the real dialog, which this test needs.
    DefineRespostaMensagens(nullptr);
    struct Caso {
        const char* nome;
        std::function<int()> rotina;
        const char* botao;  // "sim", "nao" or "fechar" (closed without a button)
        int esperado;
    };
    const QString t = QStringLiteral("Texto %p");
    // The numbers depend on the routine: OK and cancel give 1 and 2, yes and no give 6 and 7.
    // Closing without a button gives -1 from MensagemOkCancelar but 2 from MensagemConfirmacao.
    // The one-button kinds return 7, the value for no.
    const Caso casos[] = {
        {"ok", [&] { return MensagemOkCancelar(t, {"1"}); }, "sim", 1},
        {"cancelar", [&] { return MensagemOkCancelar(t, {"1"}); }, "nao", 2},
        {"ok fechado", [&] { return MensagemOkCancelar(t, {"1"}); }, "fechar", -1},
        {"sim", [&] { return MensagemConfirmacao(t, {"1"}); }, "sim", 6},
        {"nao", [&] { return MensagemConfirmacao(t, {"1"}); }, "nao", 7},
        {"confirmacao fechada", [&] { return MensagemConfirmacao(t, {"1"}); }, "fechar", 2},
        {"atencao", [&] { return MensagemAtencao(t, {"1"}); }, "nao", 7},
        {"informacao", [&] { return MensagemInformacao(t, {"1"}); }, "nao", 7},
    };
    for (const Caso& c : casos) {
        QString titulo, mensagem;
        int altura = 0;
        // Title, text and height are copied while the dialog is up, because it cannot be read once
        // the routine has returned. Every branch has to close it, or exec() would wait forever.
        const int r = ComDialogo(c.rotina, [&](TfvdFormMensagem2002* d) {
            titulo = d->stDisponivel->text();
            mensagem = d->Mensagem();
            altura = d->height();
            if (QLatin1String(c.botao) == QLatin1String("sim")) QTest::mouseClick(d->btSim, Qt::LeftButton);
            else if (QLatin1String(c.botao) == QLatin1String("nao")) QTest::mouseClick(d->btNao, Qt::LeftButton);
            else d->close();
        });
        EXPECT_EQ(r, c.esperado) << c.nome;
        EXPECT_EQ(mensagem, QStringLiteral("Texto 1")) << c.nome;
        EXPECT_FALSE(titulo.isEmpty()) << c.nome;
        // The information message is the one that opens 20 pixels below the design height; the
        // one-line text adds nothing.
        EXPECT_EQ(altura, QLatin1String(c.nome) == QLatin1String("informacao") ? TfvdFormMensagem2002::AlturaProjeto - 20
                                                                               : TfvdFormMensagem2002::AlturaProjeto)
            << c.nome;
    }
}

TEST(Mensagem, ErrorIsLoggedUnfilledBeforeTheAnswerIsAsked) {
    TAmbienteTeste ambiente;
    // Turns on the writing of todasSQL.txt, which the answer function reads.
    vdAplicacao.SetvdGravaSQL(true);
    QString logNoMomento;
    TvdMsgType tipo = TvdMsgType::vdmtAlert;
    QString texto;
    DefineRespostaMensagens([&](TvdMsgType t, const QString& m) {
        // Read at the moment the answer is asked for, which is what proves the order; a look after
        // the call could not tell whether the log came first.
        logNoMomento = ambiente.LeArquivo(QStringLiteral("todasSQL.txt"));
        tipo = t;
        texto = m;
        return 7;
    });
    EXPECT_EQ(MensagemErro(QStringLiteral("Falhou ao gravar %p"), {QStringLiteral("o lote")}), 7);
    // The answer function is global and captures locals of this test by reference, so it must be
    // removed before they go out of scope.
    DefineRespostaMensagens(nullptr);
    vdAplicacao.SetvdGravaSQL(false);
    // The log keeps the "%p" as written, while the user sees "o lote" in its place.
    EXPECT_TRUE(logNoMomento.contains(QStringLiteral("Falhou ao gravar %p"))) << s(logNoMomento);
    EXPECT_EQ(tipo, TvdMsgType::vdmtError);
    EXPECT_EQ(texto, QStringLiteral("Falhou ao gravar o lote"));
}

TEST(Mensagem, AnswerFunctionReceivesKindAndFilledText) {
    std::vector<std::pair<TvdMsgType, QString>> vistos;
    DefineRespostaMensagens([&](TvdMsgType t, const QString& m) {
        vistos.emplace_back(t, m);
        // 42 is not a result the dialog gives, so getting it back shows that the answer is passed
        // on unchanged.
        return 42;
    });
    EXPECT_EQ(MensagemAtencao(QStringLiteral("a %p"), {QStringLiteral("1")}), 42);
    EXPECT_EQ(MensagemConfirmacao(QStringLiteral("c %p")), 42);
    EXPECT_EQ(MensagemOkCancelar(QStringLiteral("o")), 42);
    EXPECT_EQ(MensagemInformacao(QStringLiteral("i")), 42);
    // Must come before vistos is destroyed, since the function writes to it.
    DefineRespostaMensagens(nullptr);
    // ASSERT rather than EXPECT: the lines below index the vector and would read past its end if a
    // call were lost.
    ASSERT_EQ(vistos.size(), 4u);
    EXPECT_EQ(vistos[0], std::make_pair(TvdMsgType::vdmtAlert, QStringLiteral("a 1")));
    // No values were passed, so the marker reaches the user as it stands.
    EXPECT_EQ(vistos[1], std::make_pair(TvdMsgType::vdmtConfirm, QStringLiteral("c %p")));
    EXPECT_EQ(vistos[2].first, TvdMsgType::vdmtOKCancel);
    EXPECT_EQ(vistos[3].first, TvdMsgType::vdmtInformativo);
}

TEST(SubstituiParametros, FillsPlaceholdersInOrder) {
    struct Caso {
        QString texto;
        QStringList valores;
        QString esperado;
    };
    // The search goes on after the inserted value: "%p e %p" with "50%p" and "b" gives "50%p e b",
    // not a second filling of the first value. Spare values are ignored, and a null string fills
    // its marker with nothing.
    const Caso casos[] = {
        {QStringLiteral("A %p e %p."), {QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("A 1 e 2.")},
        {QStringLiteral("Sem marcador."), {QStringLiteral("x")}, QStringLiteral("Sem marcador.")},
        {QStringLiteral("Sem marcador."), {}, QStringLiteral("Sem marcador.")},
        // Fewer values than placeholders: the rest stay as written.
        {QStringLiteral("%p, %p e %p"), {QStringLiteral("a")}, QStringLiteral("a, %p e %p")},
        {QStringLiteral("%p%p"), {}, QStringLiteral("%p%p")},
        // A value holding "%p" is not filled again (and does not loop).
        {QStringLiteral("%p e %p"), {QStringLiteral("50%p"), QStringLiteral("b")}, QStringLiteral("50%p e b")},
        {QStringLiteral("[%p]"), {QStringLiteral("%p"), QStringLiteral("x")}, QStringLiteral("[%p]")},
        {QStringLiteral("%p"), {QString(), QStringLiteral("x")}, QString()},
    };
    for (const Caso& c : casos) EXPECT_EQ(s(SubstituiParametros(c.texto, c.valores)), s(c.esperado)) << s(c.texto);
}
