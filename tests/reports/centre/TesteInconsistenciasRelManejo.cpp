// The data-consistency report of the report centre as a user prints it: the checks ticked on
// their page with their limits, Visualizar pressed, the previewed report written to PDF and read
// back; the settings stored when the page is left and read back by a window opened later.
#include "core/db/vdConnection.h"
#include "support/PdfTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdEdit.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>

#include "JanelaRelManejoTeste.h"

namespace {

// Read once at program start, so the dates a test inserts and the dates it expects in the print
// count from the same day.
const QDate hoje = QDate::currentDate();
QString iso(const QDate& d) { return d.toString(Qt::ISODate); }

// The page's lines, in its order.
enum Linha { Marras, Vazias, Gestantes, Lactantes, Descartadas, Descartados, Parados, SaidaLotes, Ingrediente, Racao, Vacina, Material };

// The enumerators of Linha index LinhasChecagem directly, so their order must follow the order of
// the page's lines; a line added on one side only would make marca tick the wrong check.
class InconsistenciasRelManejo : public TJanelaRelManejoTeste {
protected:
    void SetUp() override {
        TJanelaRelManejoTeste::SetUp();
        // Only what a test writes can show up: the fixture's animals sold, its lots closed, no settings row.
        r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V'"));
        r.Executa(QStringLiteral("UPDATE emrReprodutor SET flSituacao = 'V'"));
        r.Executa(QStringLiteral("UPDATE emrLote SET flSituacao = 'A', flSituacao2 = NULL"));
        // With no row stored, a window opens on its defaults, and a row found later can only have
        // been written by the page under test.
        r.Executa(QStringLiteral("DELETE FROM emrChecagensGranja WHERE cdEmpresa = 1"));
        // The exit goal behind every lot date here: a lot born 100 days ago was due out 100 - 60 =
        // 40 days ago. Changing the 60 shifts which lots count as late.
        ContextoGranja.DefineMeta(QStringLiteral("IdadeSaida_C"), 60);
    }
    // The data-consistency item chosen under Geral (under the nursery on a nursery farm).
    TfmrRelManejo& escolhe() {
        // Reuses the window a test already has and opens one only when janela is null, which is
        // why a test that wants a second window must clear janela first.
        TfmrRelManejo& f = janela ? *janela : abre();
        QAbstractButton* fase = f.btGeral ? f.btGeral : f.btCreche;
        // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value;
        // the early return below avoids the click on a null button.
        EXPECT_NE(fase, nullptr);
        if (!fase) return f;
        fase->click();
        ProcessaJanelaRelManejo();
        f.SelecionaItem(79);
        ProcessaJanelaRelManejo();
        EXPECT_EQ(f.ItemID(), 79);
        EXPECT_EQ(f.vdPageControl1->currentWidget()->objectName(), QStringLiteral("tabCheck"));
        return f;
    }
    // With dias left at -1 the days field keeps its text and only the tick changes, as the stock
    // lines are used. A 0 is not skipped: it is written to the field as "0".
    static void marca(TfmrRelManejo& f, Linha l, bool marcada, int dias = -1) {
        f.LinhasChecagem[l].marca->SetChecked(marcada);
        if (dias >= 0) f.LinhasChecagem[l].dias->setText(QString::number(dias));
    }
    // Unticks every line but leaves the days as they are, so a test prints only what it ticks
    // itself, whatever the window started with.
    static void limpa(TfmrRelManejo& f) {
        for (const auto& l : f.LinhasChecagem) l.marca->SetChecked(false);
    }
    // Presses the button and returns the text of the printed report, or an empty string when no
    // preview came up. Tests use that empty result to mean that nothing was printed.
    QString visualiza(TfmrRelManejo& f) {
        previas = 0;
        // Stands in for showing the preview: the hook keeps the document and counts the call. It
        // must be set before the click and captures the fixture, whose doc and previas it fills.
        f.MostraPreview = [this](TfvdFormPreview2002& p) {
            doc = p.Documento();
            ++previas;
        };
        f.btVisualizar->click();
        ProcessaJanelaRelManejo();
        // Without this exit, doc could still hold the report of an earlier call and pass for a new
        // one.
        if (!previas) return {};
        return TextoDoPdf(doc, pasta.filePath(QStringLiteral("inconsistencias.pdf")));
    }
    // The sow is inserted through the helper first, then its birth date is overwritten so that it
    // is exactly `idade` days old today.
    void marraCom(const QString& id, int idade) {
        const int m = r.InsereMatriz(id, hoje.addDays(-30));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '%1' WHERE cdMatriz = %2").arg(iso(hoje.addDays(-idade))).arg(m));
    }
    // A nursery lot whose animals were born `idade` days ago (exit forecast: birth + 60).
    void loteCreche(int cd, const QString& nome, int idade) {
        r.InsereLoteComDatas(cd, nome, QStringLiteral("4"));
        TMovimentoTeste m;
        m.lote = cd;
        m.fase = 4;
        m.tipo = QStringLiteral("E");
        // Dated 20 days ago, which is after the birth for the ages used here, 70 and 100 days.
        m.data = hoje.addDays(-20);
        m.quantidade = 10;
        m.nascimento = hoje.addDays(-idade);
        r.InsereMovimento(m);
    }
    // The query comes back before its first row: call next() before reading a value. A second
    // next() that fails shows the farm has a single row.
    QSqlQuery linhaGranja() {
        QSqlQuery q = r.Conexao().Executa(QStringLiteral("SELECT * FROM emrChecagensGranja WHERE cdEmpresa = 1"));
        return q;
    }

    QTemporaryDir pasta;
    TDocumentoRelatorio doc;
    int previas = 0;
};

// Each check gets one record on either side of its limit: ages 300 and 200 around 250 days, and
// exits overdue by 40 and 10 days around 20.
TEST_F(InconsistenciasRelManejo, MarraEAlemDaIdadeELoteAtrasadoNoRelatorio) {
    marraCom(QStringLiteral("G300"), 300);
    marraCom(QStringLiteral("G200"), 200);
    loteCreche(7101, QStringLiteral("ATRASADO"), 100);  // forecast 40 days ago
    loteCreche(7102, QStringLiteral("EMDIA"), 70);      // forecast 10 days ago
    TfmrRelManejo& f = escolhe();
    limpa(f);
    marca(f, Marras, true, 250);
    marca(f, SaidaLotes, true, 20);
    const QString t = visualiza(f);
    // Stops here when nothing was printed and shows the messages the window gave, which usually
    // tell why.
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(f.Base().ModeloAtual(), QStringLiteral("mrAgenda.rtm"));
    EXPECT_TRUE(t.contains(QStringLiteral("com mais de 250 dias de idade"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("G300"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("G200"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Lotes da Creche que já passaram 20 dias da previsão de saída"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ATRASADO"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("EMDIA"))) << t.toStdString();
    // Each line with its days and its forecast: the gilt's first covering, the lot's exit.
    const QString prevMarra = hoje.addDays(-300 + int(ContextoGranja.IdadeCoberturaLeitoa_R)).toString(QStringLiteral("dd/MM/yyyy"));
    // The dot doesn't match a line break, so identification, age and date must stand on the same
    // line of the PDF text, in that order.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("G300.*300.*") + QRegularExpression::escape(prevMarra)))) << t.toStdString();
    // Born 100 days ago with an exit goal of 60 days, so the forecast printed is today - 40.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("ATRASADO.*100.*") +
                                              QRegularExpression::escape(hoje.addDays(-40).toString(QStringLiteral("dd/MM/yyyy"))))))
        << t.toStdString();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    // The farm had no settings row: printing stored them in a new one.
    QSqlQuery q = linhaGranja();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("FLMARRAS").toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value("IDADEMARRA").toInt(), 250);
    EXPECT_EQ(q.value("FLSAIDALOTES").toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value("NUDIASSAIDALOTE").toInt(), 20);
    // An unticked check is stored as 'N', not left NULL.
    EXPECT_EQ(q.value("FLVAZIAS").toString(), QStringLiteral("N"));
    EXPECT_GT(q.value("CDCHECAGENSGRANJA").toInt(), 0);
    EXPECT_FALSE(q.next());
}

// The gilt and the late lot would both be reported if their checks were ticked; their absence from
// the print shows that unticked checks are left out.
TEST_F(InconsistenciasRelManejo, SoOsEstoquesMarcadosImprimemSoOsEstoques) {
    marraCom(QStringLiteral("G300"), 300);
    loteCreche(7101, QStringLiteral("ATRASADO"), 100);
    // Enters one purchase and one minimum stock for the farm, so the balance equals `compra`.
    // QString::arg replaces every %1 at once, which is how cd serves as both the entry's key and
    // the material's.
    const auto material = [&](int cd, const QString& nome, double compra, double minimo) {
        r.Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flSituacao) VALUES (%1, '%2', 'A')").arg(cd).arg(nome));
        r.Executa(QStringLiteral("INSERT INTO emrLancamentoMaterial (cdLancamentoMaterial, cdEmpresa, cdMaterial, dtLancamento, "
                                 "flTipoLancamento, qtMaterial, vlUnitario) VALUES (%1, 1, %1, '%2', 'C', %3, 4)")
                      .arg(cd)
                      .arg(iso(hoje.addDays(-5)))
                      .arg(compra));
        r.Executa(QStringLiteral("INSERT INTO emrEstoqueMinimoMaterial (cdMaterial, cdEmpresa, qtEstoqueMinimo) VALUES (%1, 1, %2)").arg(cd).arg(minimo));
    };
    material(7101, QStringLiteral("LUVA"), 4, 10);
    // A balance of 10 against a minimum of 10 is the boundary: only a stock below its minimum is
    // listed, as LUVA's 4 against 10 is.
    material(7102, QStringLiteral("SERINGA"), 10, 10);
    TfmrRelManejo& f = escolhe();
    limpa(f);
    for (Linha l : {Ingrediente, Racao, Vacina, Material}) marca(f, l, true);
    const QString t = visualiza(f);
    ASSERT_FALSE(t.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Materiais com estoque abaixo do mínimo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("LUVA.*10,00")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("SERINGA"))) << t.toStdString();
    for (const char* fora : {"G300", "ATRASADO", "dias de idade", "previsão de saída"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(fora))) << fora << ": " << t.toStdString();
}

// Two ways to get no report, told apart by the message: no check ticked, and a check ticked that
// finds nothing because SetUp left no active animal.
TEST_F(InconsistenciasRelManejo, NadaMarcadoOuNadaAchadoNaoImprime) {
    TfmrRelManejo& f = escolhe();
    limpa(f);
    EXPECT_FALSE(f.TemChecagemMarcada());
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{MensagemNenhumaChecagemMarcada()});
    // Cleared so that the second comparison, which is against the whole list, sees only the
    // message of the second attempt.
    mensagens.clear();
    marca(f, Marras, true, 250);
    EXPECT_TRUE(f.TemChecagemMarcada());
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{MensagemChecagensEmDia()});
}

TEST_F(InconsistenciasRelManejo, ConfiguracaoGravadaAoSairDaPaginaELidaAoReabrir) {
    TfmrRelManejo& f = escolhe();
    // Shown while nothing is stored: the farm's goals and the fixed defaults, unticked.
    EXPECT_EQ(f.LinhasChecagem[Marras].dias->text(), QString::number(int(ContextoGranja.IdadeCoberturaLeitoa_R)));
    EXPECT_EQ(f.LinhasChecagem[Gestantes].dias->text(), QString::number(int(ContextoGranja.DiasGestacao_R)));
    EXPECT_EQ(f.LinhasChecagem[Descartadas].dias->text(), QStringLiteral("30"));
    EXPECT_EQ(f.LinhasChecagem[Parados].dias->text(), QStringLiteral("10"));
    EXPECT_EQ(f.LinhasChecagem[SaidaLotes].dias->text(), QStringLiteral("20"));
    for (const auto& l : f.LinhasChecagem) EXPECT_FALSE(l.marca->Checked());
    marca(f, Vazias, true, 12);
    marca(f, Racao, true);
    marca(f, Gestantes, false, 0);  // cleared: stored NULL, the goal shown next time
    // Leaving the page stores.
    f.SelecionaItem(73);
    // Lets the page change finish before the row is read from the database.
    ProcessaJanelaRelManejo();
    QSqlQuery q = linhaGranja();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value("FLVAZIAS").toString(), QStringLiteral("S"));
    EXPECT_EQ(q.value("NUDIASVAZIA").toInt(), 12);
    EXPECT_EQ(q.value("FLESTOQUERACAO").toString(), QStringLiteral("S"));
    EXPECT_TRUE(q.value("NUDIASGESTANTE").isNull());
    EXPECT_EQ(q.value("FLMARRAS").toString(), QStringLiteral("N"));
    // Another window reads them back.
    f.window()->close();
    dono.reset();
    // Has to follow the reset: otherwise escolhe would hand back the old window instead of opening
    // one that reads the stored settings. From here on f must not be used.
    janela = nullptr;
    TfmrRelManejo& g = escolhe();
    EXPECT_TRUE(g.LinhasChecagem[Vazias].marca->Checked());
    EXPECT_EQ(g.LinhasChecagem[Vazias].dias->text(), QStringLiteral("12"));
    EXPECT_TRUE(g.LinhasChecagem[Racao].marca->Checked());
    EXPECT_FALSE(g.LinhasChecagem[Marras].marca->Checked());
    // The NULL stored for the cleared field comes back as the farm's goal, not as 0 or an empty
    // text.
    EXPECT_EQ(g.LinhasChecagem[Gestantes].dias->text(), QString::number(int(ContextoGranja.DiasGestacao_R)));
    // Closing the window stores what changed since.
    marca(g, Marras, true, 260);
    // Closes straight from the check page, with no other item selected first, so the closing
    // itself has to store the change.
    g.close();
    ProcessaJanelaRelManejo();
    QSqlQuery q2 = linhaGranja();
    ASSERT_TRUE(q2.next());
    EXPECT_EQ(q2.value("FLMARRAS").toString(), QStringLiteral("S"));
    EXPECT_EQ(q2.value("IDADEMARRA").toInt(), 260);
}

}  // namespace

namespace {

TEST_F(InconsistenciasRelManejo, GranjaDeCrecheAbreNosLotesSemOsGruposDeAnimais) {
    // The farm's flags are set before escolhe opens the window, so that the window is built for a
    // nursery farm; escolhe then goes through btCreche if there is no btGeral.
    TGlobaisGranja& g = ContextoGranja;
    g.flSPS = QStringLiteral("H");
    g.flReproducao = g.flMaternidade = QStringLiteral("N");
    TfmrRelManejo& f = escolhe();
    f.window()->resize(1100, 700);
    ProcessaJanelaRelManejo();
    QWidget* pagina = f.vdPageControl1->currentWidget();
    for (const char* botao : {"btChecagem0", "btChecagem1"}) {
        auto* b = pagina->findChild<QAbstractButton*>(QLatin1String(botao));
        ASSERT_NE(b, nullptr) << botao;
        EXPECT_FALSE(b->isVisible()) << botao;
    }
    // With the animal groups hidden, the lots are the group shown first, before any group button
    // is pressed.
    EXPECT_TRUE(f.gbChecaLotes->isVisible());
    EXPECT_FALSE(f.gbChecaMatrizes->isVisible());
    EXPECT_FALSE(f.gbChecaMachos->isVisible());
    // The stock group still answers its button; the animal groups stay hidden.
    pagina->findChild<QAbstractButton*>(QStringLiteral("btChecagem3"))->click();
    ProcessaJanelaRelManejo();
    EXPECT_TRUE(f.gbChecaEstoque->isVisible());
    // The groups take turns: showing the stock hides the lots.
    EXPECT_FALSE(f.gbChecaLotes->isVisible());
    EXPECT_FALSE(f.gbChecaMatrizes->isVisible());
}

}  // namespace
