// The worksheets printed as a farm user prints them: logged in on the herd fixture, Manejo ->
// Formulários de Coleta, an item and its options chosen, Visualizar pressed; the previewed
// document written to PDF and read back.
#include "core/app/GlobaisGranja.h"
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/Usuarios.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "data/herd/mrCustomSQL.h"
#include "programs/mirel/FormulariosMirel.h"
#include "reports/worksheets/ImpressaoFormularioLote.h"
#include "reports/worksheets/TfmrFormulariosManejo.h"
#include "ui/controls/TvdSearch.h"
#include "support/EntradaMenu.h"
#include "support/PdfTeste.h"
#include "support/RebanhoTeste.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/main/AcessoFormularios.h"
#include "ui/main/EstiloRelatorio.h"
#include "ui/main/fmrMenu.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

// Five rounds instead of one, because a handler run in one round can post further events, such as
// a show or a layout request, that need another round to be delivered.
void processa() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Blanks collapsed (a legend wrapped over two lines reads as one), the PDF's ligatures undone.
QString plano(const QString& t) {
    // Each run of whitespace becomes one blank, so "Causas de", a line break and "Morte" compare
    // equal to "Causas de Morte". The ends are not trimmed: a leading run stays as one blank, so
    // an expected text that may carry outer blanks has to be trimmed by its caller.
    return QString(t)
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// Read once at program start, so every date that these tests derive from it refers to the same
// day.
const QDate hoje = QDate::currentDate();

// Fixture that drives the real screens against a test database. SetUp points the application
// globals at that database and replaces the message dialogs. A test then calls abre for the form,
// escolhe for an item, visualiza to print, and fecha. Two hooks carry the results back: one puts
// message texts in mensagens, the other puts previewed documents in documentos. Both lists
// describe only the latest visualiza.
class FormulariosImpressos : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole global is copied before its first change, because TearDown puts it back in one
        // assignment.
        salvo = vdAplicacao;
        vdAplicacao.SetSistema(QStringLiteral("10"));
        vdAplicacao.SetNomeSistema(QStringLiteral("VANDOREL Mirel"));
        vdAplicacao.SetADOConnection(&r.Conexao());
        vdAplicacao.OnFlagIdioma = [] { return QStringLiteral("0"); };
        DefineFalhaLeituraAcessos(false);
        // Each message is recorded and answered with 1 at once, so no dialog waits for a user. The
        // lambda keeps a pointer to this fixture, so it has to be withdrawn in TearDown.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
        RegistraFormulariosMirel();
        // Has to be in the database before abre logs in.
        GravaHashSenhaUsuario(r.Conexao(), QStringLiteral("0"), GeraHashSenha(QStringLiteral("Adm!n2024"), 1000));
        TvdQuery q(&r.Conexao());
        mrSQLFirebird.CopiaCamposFormularioGranja(q, QStringLiteral("1"));
        // The function hands out a reference to shared state. It is zeroed here and again in
        // TearDown, so a phase remembered in one test does not carry over to the next.
        FaseLembradaFormularios() = 0;
        // Kept for TearDown, since the test of the farrowing sheet with deaths assigns new margins
        // through the same reference.
        margens = MargensFormulario();
        // Causes whose legends the sheets print.
        r.Executa("DELETE FROM emrCausaOcorrencia WHERE cdTipoOcorrencia IN (1, 2)");
        // The last argument chooses the legend and the column chooses the animals. Type 1 appears
        // under deaths and type 2 under disposals. With type 1, flMatriz reaches the sow sheet,
        // flLeitaoLactante the maternity sheet and flLeitao the nursery lot. The links of both
        // types were deleted just before, so a legend can be expected to start with the cause
        // inserted here.
        causa(9641, "PNEUMONIA", "flMatriz", 1);
        causa(9642, "ESMAGAMENTO", "flLeitaoLactante", 1);
        causa(9643, "DIARREIA", "flLeitao", 1);
        causa(9644, "IDADE AVANÇADA", "flMatriz", 2);
        // One product of type V used in reproduction only, and below it one of type M used in the
        // nursery only. The herd's vaccine sheet must therefore list 9701 under vaccines, and the
        // lots' sheet 9702 under medicines.
        r.Executa("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao, flReproducao, flMaternidade, flPreCreche, "
                  "flCreche, flRecria, flTerminacao) VALUES (9701, 'PARVO TESTE', 'V', 'A', 'S', 'N', 'N', 'N', 'N', 'N')");
        r.Executa("INSERT INTO emrVacina (cdVacina, nmVacina, flTipo, flSituacao, flReproducao, flMaternidade, flPreCreche, "
                  "flCreche, flRecria, flTerminacao) VALUES (9702, 'AMOXI TESTE', 'M', 'A', 'N', 'N', 'N', 'S', 'N', 'N')");
    }
    void TearDown() override {
        // Withdrawn while the fixture still exists, because the installed lambda writes to its
        // mensagens list.
        DefineRespostaMensagens(nullptr);
        // The tests change fields of this global, such as the number of matings, the hospital flag
        // and the maternity flag, so a fresh object replaces it.
        ContextoGranja = TGlobaisGranja();
        // Until this line the global holds a pointer to the connection owned by r, which is
        // destroyed together with the fixture.
        vdAplicacao = salvo;
        FaseLembradaFormularios() = 0;
        MargensFormulario() = margens;
    }

    // Adds an active cause with one stage column set to 'S', and the link that gives it an
    // occurrence type. The column name goes into the SQL as it stands, so it must be a real column
    // of emrCausa. The name is decoded as UTF-8, since it can hold accents such as those of
    // "AVANÇADA".
    void causa(int cd, const char* nome, const char* coluna, int tipo) {
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao, %1) VALUES (%2, '%3', 'A', 'S')")
                      .arg(QLatin1String(coluna))
                      .arg(cd)
                      .arg(QString::fromUtf8(nome)));
        // The link takes the cause's code as its own code: cause 9641 gets link 9641. A cause is
        // therefore given to this helper once, with a single type.
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (%1, %1, %2)").arg(cd).arg(tipo));
    }

    // Opens the worksheet form through its menu entry, as a user would. The first call in a test
    // also shows the main window and logs in; later calls find the window visible and go straight
    // to the menu. It returns null after recording a failure, so callers assert the pointer before
    // using it.
    TfmrFormulariosManejo* abre() {
        if (!menu.isVisible()) {
            menu.OnEncerrar = [] {};
            menu.show();
            processa();
            EXPECT_TRUE(EntraComoAdministrador(menu)) << mensagens.join(" | ").toStdString();
        }
        QAction* entrada = AcaoDoMenu(menu, QStringLiteral("fmrFormulariosManejo"));
        EXPECT_NE(entrada, nullptr);
        if (!entrada) return nullptr;
        entrada->trigger();
        processa();
        // findChild returns the first match, so a form closed earlier has to be destroyed before
        // this call, or the old one could be returned. fecha sees to that.
        auto* f = menu.findChild<TfmrFormulariosManejo*>();
        EXPECT_NE(f, nullptr);
        // Set on every newly opened form. It stores the document that would be previewed, where
        // visualiza looks for it.
        if (f) f->MostraPreview = [this](TfvdFormPreview2002& p) { documentos << p.Documento(); };
        return f;
    }

    void fecha(TfmrFormulariosManejo* f) {
        f->btFechar->click();
        for (int i = 0; i < 3; ++i) {
            processa();
            // A plain processEvents call made outside a running event loop does not carry out
            // deferred deletions, so they are requested by name. The round is repeated because one
            // deletion can schedule another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Presses the phase button that lists the item, then chooses it.
    void escolhe(TfmrFormulariosManejo* f, int id) {
        // The phases are tried in button order and the hidden ones skipped, so an item listed
        // under several phases is chosen from the first visible one. Buttons and catalogue are
        // both read with the form's own conditions, which keeps the search in step with what the
        // screen offers.
        for (const TBotaoFaseFormulario& b : BotoesFaseFormularios(f->Condicoes())) {
            if (!b.visivel) continue;
            for (const TItemCatalogoFormulario& i : CatalogoFormularios(b.tag, f->Condicoes()))
                if (i.id == id) {
                    // The click is processed before the item is selected, so that the phase's list
                    // is in place by then.
                    f->BotaoGrupo(b.tag)->click();
                    processa();
                    f->SelecionaItem(id);
                    processa();
                    // In a helper, ASSERT and FAIL leave only the helper. The calling test records
                    // the failure and carries on with its next line.
                    ASSERT_EQ(f->ItemID(), id);
                    return;
                }
        }
        FAIL() << "no phase lists item " << id;
    }

    // Visualizar; the printed text, empty when nothing printed.
    QString visualiza(TfmrFormulariosManejo* f) {
        // Both lists start empty, so what is asserted after this call belongs to this print alone.
        // Clearing also destroys the previous documents: pointers and references into documentos
        // do not survive another visualiza.
        documentos.clear();
        mensagens.clear();
        f->btVisualizar->click();
        processa();
        // A refused print leaves no document, and its reason is in mensagens. Tests check a
        // refusal by this empty text together with the exact message.
        if (documentos.isEmpty()) return {};
        // The text takes the route through a real PDF, so it shows what was drawn on the page and
        // not what the data sets held. The file name is the same for each print, inside the
        // fixture's temporary folder.
        return TextoDoPdf(documentos.last(), pasta.filePath(QStringLiteral("formulario.pdf")));
    }

    // A sow of farm 1 in the state given with her summary row.
    int matriz(const QString& id, const QString& estado, int ciclos, const QDate& nascimento, const QDate& ultimaOperacao) {
        // The row is inserted with the fixture's defaults and an entry 30 days ago; the update
        // below then sets cycles, reproductive state and birth date.
        const int m = r.InsereMatriz(id, hoje.addDays(-30));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, flEstadoReprodutivo = '%2', dtNascimento = '%3' WHERE cdMatriz = %4")
                      .arg(ciclos)
                      .arg(estado, nascimento.toString(Qt::ISODate))
                      .arg(m));
        // UPDATE OR INSERT with MATCHING leaves one summary row for the sow whether or not one
        // already existed. The date stored here is what makes a sow "6 days empty" in the covering
        // tests.
        r.Executa(QStringLiteral("UPDATE OR INSERT INTO econResumoMatriz (cdMatriz, flUltimaOperacao, DataUltimaOperacao) "
                                 "VALUES (%1, 'D', '%2') MATCHING (cdMatriz)")
                      .arg(m)
                      .arg(ultimaOperacao.toString(Qt::ISODate)));
        return m;
    }

    TvdAplicacao salvo;
    TMargensFormulario margens;
    TAmbienteTeste amb;
    // Built from amb, so amb has to be declared above it. Members are destroyed in reverse order,
    // which means that menu goes first, while the database is still there.
    TRebanhoTeste r{amb};
    QStringList mensagens;
    QList<TDocumentoRelatorio> documentos;
    QTemporaryDir pasta;
    TfmrMenu menu;
};

// One sheet to print and what its text must hold. An empty opcoes means that the item prints with
// the options the form already shows. trechos are passed through plano before the comparison, but
// titulo is compared as written, so it must have single blanks only.
struct CasoItem {
    const char* nome;
    int id;
    std::function<void(TfmrFormulariosManejo*)> opcoes;
    QStringList trechos;  // besides the item's caption (or the title given)
    QString titulo;       // empty: the caption of the item
};

// Runs all the cases on one open form, one after the other, so each case switches on the options
// it depends on by itself. A case passes when the sheet prints without a message and holds its
// title, its legend texts and the captions of its printed columns.
TEST_F(FormulariosImpressos, CadaFichaImprimeTituloLegendaEColunas) {
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    const auto branco = [](TfmrFormulariosManejo* f) {
        f->rbFormEmBranco->click();
        processa();
    };
    // Builds the option step for one choice of the general lot sheet. The click handler is called
    // by hand after the index is set, so the form reacts even if setting the index in code does
    // not trigger it.
    const auto geral = [](int i) {
        return [i](TfmrFormulariosManejo* f) {
            f->rgOpcaoFormGeralLote->SetItemIndex(i);
            f->rgOpcaoFormGeralLoteClick();
        };
    };
    const QString fasesPlantel = QStringLiteral("Fases: PR=Plantel Reprodutivo - REP=Reprodução (Cobertura/Gestação) - MAT=Maternidade");
    // Item 64 appears five times, because its option group turns one catalogue entry into five
    // sheets: index 0 sale, 1 death, 2 purchase, 3 transfer between lots, 4 transfer between
    // phases. Those rows need an explicit title, since the caption in the tree is the same for all
    // five.
    const CasoItem casos[] = {
        {"CioColetivo", 1, [](TfmrFormulariosManejo* f) { f->rbModelo2->click(); }, {}},
        {"MorteMatrizesEMachos", 2, {}, {"Causas de Morte: 9641:PNEUMONIA"}},
        {"VendaMatrizesEMachos", 3, {}, {"Causas de Descarte: 9644:IDADE AVANÇADA"}},
        {"DescarteMatrizesEMachos", 6, {}, {"Causas de Descarte: 9644:IDADE AVANÇADA"}},
        {"VacinasDoPlantel", 5, [](TfmrFormulariosManejo* f) { f->ckImprimirRodapeVacinas->SetChecked(true); },
         {fasesPlantel, "Vacinas: 9701:PARVO TESTE", "Medicamentos:"}},
        {"CoberturaEmBranco", 11, branco, {}},
        {"PerdasReprodutivas", 14, {}, {"Tipo de perda reprodutiva: A:Aborto - R:Repetição de cio - F:Falsa Prenhez"}},
        {"PartoEmBranco", 21,
         [](TfmrFormulariosManejo* f) {
             f->rbFormEmBranco->click();
             f->rbFormApenasParto->click();
         },
         {"Tipo de Parto (TP): 1:"}, QStringLiteral("Formulário de Parto - Localização:________")},
        {"MorteNaMaternidade", 22, {}, {"Causas de Mortalidade: 9642:ESMAGAMENTO"}, QStringLiteral("Formulário de Morte")},
        {"DesmameEmBranco", 23, branco, {}},
        {"MaeDeLeite", 25, {}, {}},
        {"ConsumoDeRacao", 62,
         [](TfmrFormulariosManejo* f) {
             f->ckImprimirDatasMes->SetChecked(false);
             f->ckImprimirRodapeRacoes->SetChecked(true);
         },
         {"Fases: PR=Plantel Reprodutivo", "Rações:"}},
        {"VacinasDosLotes", 63, [](TfmrFormulariosManejo* f) { f->ckImprimirRodapeVacinas->SetChecked(true); },
         {"Fases: PR=Plantel Reprodutivo", "Medicamentos: 9702:AMOXI TESTE"}},
        {"GeralVenda", 64, geral(0), {"Tipos de Venda (T.V.): N = Normal, A = Auto-consumo, L = Leitão desclassificado, D = Doação"},
         QStringLiteral("Formulário de Venda")},
        {"GeralMorte", 64, geral(1), {"Causas de Morte: 9643:DIARREIA"}, QStringLiteral("Formulário de Morte")},
        {"GeralCompra", 64, geral(2), {}, QStringLiteral("Formulário de Compra")},
        {"GeralTransferenciaLotes", 64, geral(3), {}, QStringLiteral("Formulário de Transferência entre Lotes")},
        {"GeralTransferenciaFases", 64, geral(4), {}, QStringLiteral("Formulário de Transferência entre Fases")},
    };
    for (const CasoItem& c : casos) {
        // Adds the case's name to each failure inside the loop, which otherwise would not tell
        // which sheet it concerns.
        SCOPED_TRACE(c.nome);
        escolhe(f, c.id);
        if (c.opcoes) c.opcoes(f);
        processa();
        const QString titulo = c.titulo.isEmpty() ? f->TreeView1->currentItem()->text(0) : c.titulo;
        const QString texto = plano(visualiza(f));
        // Ends the whole test when nothing was printed, showing the messages as the likely reason;
        // the text checks below would only repeat the same failure.
        ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
        EXPECT_TRUE(texto.contains(titulo)) << titulo.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.trechos) EXPECT_TRUE(texto.contains(plano(t))) << t.toStdString() << "\n" << texto.toStdString();
        // The offered column captions come with the sheet (the blank covering sheet: below).
        if (c.id == 11) continue;
        // FormularioAtual counts from 1 and the list from 0, so form 1 is Formularios[0].
        const TFormulario& definicao = f->Formularios[f->FormularioAtual - 1];
        // Only columns marked as printed are expected. Captions of three characters or fewer are
        // left out, since they could turn up by chance inside other words, and so are captions
        // containing a square bracket.
        for (const TCampoFormulario& campo : definicao.Campos)
            if (campo.Impresso() && campo.stCaption.size() > 3 && !campo.stCaption.contains(QLatin1Char('[')))
                EXPECT_TRUE(texto.contains(plano(campo.stCaption).trimmed())) << campo.stCaption.toStdString();
    }
    // The maternity movement sheet prints without a legend.
    escolhe(f, 22);
    // The flag is changed in the database and in the global context, because the farm is already
    // logged in and the two must agree.
    r.Executa("UPDATE emrEmpresa SET flControleMaternidade = 'S' WHERE cdEmpresa = 1");
    ContextoGranja.DefineFlag(QStringLiteral("flControleMaternidade"), QStringLiteral("S"));
    // The same item 22 now prints under the movement title. The cause 9642 still exists in the
    // database, so its absence from the text shows that the sheet itself omits the legend.
    f->rgComposicaoMorteMovimentacao->SetItemIndex(0);
    const QString movimento = plano(visualiza(f));
    EXPECT_TRUE(movimento.contains(QStringLiteral("Formulário de Movimentação"))) << movimento.toStdString();
    EXPECT_FALSE(movimento.contains(QStringLiteral("ESMAGAMENTO")));
    fecha(f);
}

// The two-coverings layout belongs to exactly four printed columns. The test approaches that
// number from both sides: 4 columns give two blocks a line, 5 give one, and 3 give one again.
TEST_F(FormulariosImpressos, CoberturaEmBrancoDeQuatroColunasSaiNaFichaDuasPorLinha) {
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 11);
    f->rbFormEmBranco->click();
    processa();
    ASSERT_EQ(f->FormularioAtual, 1);
    // Counts from the form's current definition at each call, so asserting it after a tick also
    // proves that the check list changed the definition before anything is printed.
    const auto impressas = [f] {
        int n = 0;
        for (const TCampoFormulario& c : f->Formularios[0].Campos) n += c.Impresso() ? 1 : 0;
        return n;
    };
    // Sow, date, boar and notes: the sheet with two coverings a line ("Obs." twice).
    ASSERT_EQ(impressas(), 4);
    QString texto = plano(visualiza(f));
    // The caption tells the two layouts apart: "Obs." twice on the double sheet, "Observações"
    // once the single sheet is used.
    EXPECT_EQ(texto.count(QStringLiteral("Obs.")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Brinco")), 2);
    EXPECT_FALSE(texto.contains(QStringLiteral("Observações")));
    // The hour ticked: five columns, the one-covering sheet.
    const QList<QListWidgetItem*> hora = f->lsCampos->findItems(QStringLiteral("Hora da Cobertura"), Qt::MatchExactly);
    // Guards the front() calls below, which need a non-empty list.
    ASSERT_EQ(hora.size(), 1);
    hora.front()->setCheckState(Qt::Checked);
    ASSERT_EQ(impressas(), 5);
    texto = plano(visualiza(f));
    EXPECT_EQ(texto.count(QStringLiteral("Brinco")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Hora")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Observações")));
    // Three printed columns are not four either.
    hora.front()->setCheckState(Qt::Unchecked);
    // From five columns, the hour and now the notes are gone, which leaves three.
    f->lsCampos->findItems(QStringLiteral("Observações"), Qt::MatchExactly).front()->setCheckState(Qt::Unchecked);
    ASSERT_EQ(impressas(), 3);
    texto = plano(visualiza(f));
    EXPECT_EQ(texto.count(QStringLiteral("Brinco")), 1) << texto.toStdString();
    // The bare prefix covers both spellings of the notes caption.
    EXPECT_FALSE(texto.contains(QStringLiteral("Obs")));
    fecha(f);
}

TEST_F(FormulariosImpressos, FichasPreenchidasListamAsMatrizesNaOrdemEscolhida) {
    r.Executa("UPDATE emrMatriz SET flSituacao = 'D'");  // only the sows below are listed
    // Covering: two empty sows and a gilt.
    matriz(QStringLiteral("CBZ1"), QStringLiteral("V"), 2, hoje.addDays(-900), hoje.addDays(-6));
    // The sows are inserted as Z, A, M, so the expected order A, M, Z cannot come from insertion
    // order.
    matriz(QStringLiteral("CBA2"), QStringLiteral("V"), 1, hoje.addDays(-800), hoje.addDays(-20));
    matriz(QStringLiteral("CBM3"), QStringLiteral("V"), 0, hoje.addDays(-250), hoje.addDays(-250));
    // Farrowing: two gestating sows, 100 and 110 days.
    for (const auto& [id, dias] : {std::pair{QStringLiteral("PTA1"), 100}, std::pair{QStringLiteral("PTB2"), 110}}) {
        // PTA1 is 100 days pregnant and PTB2 110. Ordering by gestation days puts PTB2 first and
        // ordering by sow puts PTA1 first, so the two options must give opposite results. The
        // entry 400 days ago lies before either covering.
        const int m = r.InsereMatriz(id, hoje.addDays(-400));
        const int c = r.InsereCobertura(m, 1, hoje.addDays(-dias));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'G' WHERE cdMatriz = %1").arg(m));
        // The third argument is the farrowing code; 0 stands here because these sows have not
        // farrowed yet.
        r.InsereResumoMatriz(m, c, 0, 1);
    }
    // Weaning: two lactating sows, litters 12 and 20 days old.
    for (const auto& [id, idade] : {std::pair{QStringLiteral("DSB1"), 12}, std::pair{QStringLiteral("DSA2"), 20}}) {
        const int m = r.InsereMatriz(id, hoje.addDays(-300));
        // The covering is placed 114 days, a sow's usual gestation, before the farrowing. For the
        // litter of 12 days that is 126 days ago, well after the sow's entry 300 days ago.
        const int c = r.InsereCobertura(m, 1, hoje.addDays(-idade - 114));
        const int p = r.InserePartos(m, c, 1, hoje.addDays(-idade), 11);
        // The mean birth date is set equal to the start of the farrowing, so the litter's age is
        // the same number of days by either date.
        r.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = dtInicioParto WHERE cdParto = %1").arg(p));
        r.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 1, flEstadoReprodutivo = 'L' WHERE cdMatriz = %1").arg(m));
        r.InsereResumoMatriz(m, c, p, 1);
    }
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    // Position of the first occurrence of each identification in the printed text, in the order
    // asked for; -1 stands for one that is not there.
    const auto ordem = [](const QString& texto, const QStringList& ids) {
        QList<int> posicoes;
        for (const QString& id : ids) posicoes << texto.indexOf(id);
        return posicoes;
    };
    // True when all were found and each comes after the one before: {12, 40, 95} passes, {40, 12}
    // fails on order, and {-1, 5} fails because the first is absent. A true result therefore also
    // proves that every sow was printed.
    const auto crescente = [](const QList<int>& p) {
        for (int i = 0; i < p.size(); ++i)
            if (p[i] < 0 || (i > 0 && p[i] <= p[i - 1])) return false;
        return true;
    };

    // Covering by sow: the two sows and the gilt in identification order.
    escolhe(f, 11);
    f->rbPreenchimentoAutomatico->click();
    processa();
    f->rgOrderByCobertura->SetItemIndex(1);
    QString texto = visualiza(f);
    EXPECT_TRUE(crescente(ordem(texto, {"CBA2", "CBM3", "CBZ1"}))) << texto.toStdString();
    // Sows empty 5 to 10 days only.
    f->edDiasInicialCobertura->setValue(5);
    // With 5 to 10 days, CBZ1 at 6 days stays, while CBA2 at 20 and CBM3 at 250 drop out.
    f->edDiasFinalCobertura->setValue(10);
    f->edIdadeInicialCobertura->setValue(1);
    f->edIdadeFinalCobertura->setValue(2);
    texto = visualiza(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("CBZ1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CBA2")));
    EXPECT_FALSE(texto.contains(QStringLiteral("CBM3")));

    // Farrowing by gestation days: the longest first, then by sow.
    escolhe(f, 21);
    f->rbPreenchimentoAutomatico->click();
    processa();
    // Index 0 orders by days of gestation, index 1 by sow.
    f->rgOrderByParto->SetItemIndex(0);
    texto = visualiza(f);
    EXPECT_TRUE(crescente(ordem(texto, {"PTB2", "PTA1"}))) << texto.toStdString();
    f->rgOrderByParto->SetItemIndex(1);
    texto = visualiza(f);
    EXPECT_TRUE(crescente(ordem(texto, {"PTA1", "PTB2"}))) << texto.toStdString();

    // Weaning: the oldest litter first, then by sow.
    escolhe(f, 23);
    f->rbPreenchimentoAutomatico->click();
    processa();
    f->rgOrderByDesmame->SetItemIndex(0);
    texto = visualiza(f);
    EXPECT_TRUE(crescente(ordem(texto, {"DSA2", "DSB1"}))) << texto.toStdString();
    f->rgOrderByDesmame->SetItemIndex(1);
    texto = visualiza(f);
    EXPECT_TRUE(crescente(ordem(texto, {"DSA2", "DSB1"}))) << texto.toStdString();
    f->edDiasInicialDesmame->setValue(1);
    // The range 1 to 15 keeps the litter of 12 days (DSB1) and drops the one of 20 (DSA2).
    f->edDiasFinalDesmame->setValue(15);
    texto = visualiza(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("DSB1")));
    EXPECT_FALSE(texto.contains(QStringLiteral("DSA2")));
    fecha(f);
}

// Prints the same single sow three times and changes only the global context in between. Nothing
// is reopened, so each print has to read the context afresh for its fonts and positions to change.
TEST_F(FormulariosImpressos, CoberturaPreenchidaAjustaAsFontesDaMatrizEDoCiclo) {
    r.Executa("UPDATE emrMatriz SET flSituacao = 'D'");
    matriz(QStringLiteral("CBZ1"), QStringLiteral("V"), 2, hoje.addDays(-900), hoje.addDays(-6));
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 11);
    f->rbPreenchimentoAutomatico->click();
    processa();
    // The printed cells of the sow's row, by the template component (named after the column, upper case).
    const auto celulas = [this, f] {
        // Prints anew and indexes the text items in the detail band of the first page. A later
        // item with the same name replaces an earlier one, so the lookup is unambiguous only
        // because the herd is reduced to one sow. When nothing was printed the result is empty,
        // and the contains() assertions catch that.
        visualiza(f);
        QHash<QString, TItemPagina> r;
        if (documentos.isEmpty()) return r;
        for (const TItemPagina& i : documentos.last().paginas.front().itens)
            if (i.banda == QLatin1String("detalhe") && i.tipo == TTipoItem::Texto) r.insert(i.nome.toUpper(), i);
        return r;
    };
    ContextoGranja.flNuMontas = 2;
    QHash<QString, TItemPagina> c = celulas();
    ASSERT_TRUE(c.contains(QStringLiteral("DTMATRIZ"))) << c.keys().join(' ').toStdString();
    ASSERT_TRUE(c.contains(QStringLiteral("DTCICLORACA"))) << c.keys().join(' ').toStdString();
    EXPECT_EQ(c[QStringLiteral("DTMATRIZ")].texto, QStringLiteral("CBZ1"));
    EXPECT_DOUBLE_EQ(c[QStringLiteral("DTCICLORACA")].tamanho, 8);
    EXPECT_NEAR(c[QStringLiteral("DTCICLORACA")].ret.top() - c[QStringLiteral("DTMATRIZ")].ret.top(), 5, 0.01) << "sow at 1, cycle at 6";
    // The counterpart of the next print: with two matings the sow's font is not yet the size 8
    // that one mating gives.
    EXPECT_NE(c[QStringLiteral("DTMATRIZ")].tamanho, 8);
    // One mating a covering: a smaller sow, no cycle line.
    ContextoGranja.flNuMontas = 1;
    c = celulas();
    ASSERT_TRUE(c.contains(QStringLiteral("DTMATRIZ")));
    EXPECT_DOUBLE_EQ(c[QStringLiteral("DTMATRIZ")].tamanho, 8);
    EXPECT_FALSE(c.contains(QStringLiteral("DTCICLORACA")));
    // Kept as the reference for the next layout. The cell starts 1 below the top of its row, so
    // the row itself starts at this value minus 1.
    const double topoMatriz = c[QStringLiteral("DTMATRIZ")].ret.top();  // at 1 in its row
    // The genetics company's long identifications: a taller sow cell left where the grid puts it.
    ContextoGranja.nmIntegradora = QStringLiteral("Galdren");
    c = celulas();
    ASSERT_TRUE(c.contains(QStringLiteral("DTMATRIZ")));
    EXPECT_NEAR(c[QStringLiteral("DTMATRIZ")].ret.height(), 10, 0.01);
    const int frequencia = f->Formularios[0].Campos[0].nuFrequenciaLinha;
    // The grid puts the cell a quarter of the way down the lines that one sow occupies, at
    // kAlturaLinha x frequencia x 0.25 from the row's top. The reference already lies 1 below that
    // top, hence the minus 1 in the difference.
    EXPECT_NEAR(c[QStringLiteral("DTMATRIZ")].ret.top() - topoMatriz, TfvdFormularioBase2002::kAlturaLinha * frequencia * 0.25 - 1, 0.01);
    ContextoGranja.nmIntegradora.clear();
    fecha(f);
}

TEST_F(FormulariosImpressos, RacaoComDatasImprimeUmaLinhaPorDiaEFaltandoDataAvisa) {
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 62);
    f->ckImprimirDatasMes->SetChecked(true);
    // A fixed week of seven days. Both ends are included, so 03/02 to 09/02 must each appear and
    // 02/02 and 10/02 must not.
    const QDate inicio(2026, 2, 3), fim(2026, 2, 9);
    f->daRacaoIni->SetData(inicio);
    f->daRacaoFim->SetData(fim);
    const QString texto = visualiza(f);
    ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
    // Exactly once: a day without its row counts 0, and a day printed on two rows counts 2.
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) EXPECT_EQ(texto.count(d.toString(QStringLiteral("dd/MM/yyyy"))), 1) << d.toString().toStdString();
    EXPECT_FALSE(texto.contains(inicio.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_FALSE(texto.contains(fim.addDays(1).toString(QStringLiteral("dd/MM/yyyy"))));

    // One date missing: the message, the focus on the start date, nothing printed.
    f->daRacaoFim->SetData(QDate());
    // The focus is first moved elsewhere, so finding it on the start date afterwards shows that
    // the refusal put it there.
    f->btImprimir->setFocus();
    EXPECT_TRUE(visualiza(f).isEmpty());
    // The whole list is compared, so a second message would fail as well. The two carriage returns
    // are part of the expected text.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Você solicitou que o formulário viesse preenchido com um período de datas.\r\r"
                                                    "Para isso, você precisa informar as datas de início e fim.")});
    // Three ways to hold the focus are accepted: the control itself, the form's own focus widget
    // when its window is not the active one, or an editor nested inside the date control.
    EXPECT_TRUE(f->daRacaoIni->hasFocus() || f->focusWidget() == f->daRacaoIni || f->daRacaoIni->isAncestorOf(QApplication::focusWidget()));
    fecha(f);
}

TEST_F(FormulariosImpressos, PartoComMorteNaMesmaPagina) {
    // Changed before abre, so the farm's row already says 'N' when the login reads it; the
    // assertion after the opening confirms that the context agrees.
    r.Executa("UPDATE emrEmpresa SET flControleMaternidade = 'N' WHERE cdEmpresa = 1");
    // The farm's worksheet margins (the main window keeps them from its start).
    TfmrFormulariosManejo* f = abre();
    // Four different values, so a side confused with another would show in the measurements at the
    // end of the test.
    MargensFormulario() = TMargensFormulario{5, 9, 14, 7};
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(ContextoGranja.FlagS(QStringLiteral("flControleMaternidade")));
    escolhe(f, 21);
    f->rbFormEmBranco->click();
    f->rbIncluirFormularioMorte->click();
    f->rbPartos10->click();
    processa();
    const QString texto = plano(visualiza(f));
    ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
    ASSERT_EQ(documentos.last().NumPaginas(), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Formulário de Parto - Localização:________")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Formulário de Morte")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Causas de Mortalidade: 9642:ESMAGAMENTO"))) << texto.toStdString();

    // Rows are the rules of the detail bands: above the death sheet's title the farrowing rows,
    // below it the death rows, down to the legend.
    const TPaginaRelatorio& p = documentos.last().paginas.front();
    // Both start at -1 for "not found", which the two assertions after the loop turn into a
    // failure. The highest value is kept for the legend, so its lowest piece on the page counts.
    double topoMorte = -1, topoLegenda = -1;
    for (const TItemPagina& i : p.itens) {
        if (i.tipo != TTipoItem::Texto) continue;
        if (i.texto == QStringLiteral("Formulário de Morte")) topoMorte = i.ret.top();
        if (i.texto.startsWith(QStringLiteral("Causas de Mortalidade"))) topoLegenda = std::max(topoLegenda, i.ret.top());
    }
    ASSERT_GT(topoMorte, 0);
    ASSERT_GT(topoLegenda, topoMorte);
    QList<double> partos, mortes;
    for (const TItemPagina& i : p.itens) {
        // A row is recognised by its rule: a horizontal line in the detail band at least 100 wide.
        // Vertical grid lines fail the height test and short strokes the width test. What remains
        // goes to the farrowings or the deaths by lying above or below the death title.
        if (i.tipo != TTipoItem::Linha || std::abs(i.ret.height()) > 1e-6 || i.banda != QLatin1String("detalhe") || i.ret.width() < 100) continue;
        (i.ret.top() < topoMorte ? partos : mortes) << i.ret.top();
    }
    EXPECT_EQ(partos.size(), 10);
    // As many death rows as fit between their first row and the legend over the page's footer,
    // the sheet drawn inside the farm's worksheet margins.
    ASSERT_FALSE(mortes.isEmpty());
    const TMargensFormulario& mg = MargensFormulario();
    // The usable width of an A4 page, 210 mm less the side margins, cut to whole millimetres. The
    // legend's height depends on it, since the width decides where the text wraps.
    const double W = std::trunc(210 - mg.esquerda - mg.direita);
    const double legenda = TfvdFormularioBase2002::AlturaLegenda(QStringLiteral("Causas de Mortalidade: 9642:ESMAGAMENTO"), W);
    // The body ends above the bottom margin and the 12 mm of footer, on a page 297 mm high.
    const double fimCorpo = 297 - mg.base - 12;
    // A rule is drawn near the bottom of its row, kAlturaLinha - 0.2 below the row's top. Taking
    // that off the first rule gives the place where the first death row starts.
    const double topoLinhas = *std::min_element(mortes.begin(), mortes.end()) - (TfvdFormularioBase2002::kAlturaLinha - 0.2);
    // Only whole rows count, hence the floor. The small addition keeps an exact fit from being
    // lost to rounding: 6.9999999 rows still count as 7.
    EXPECT_EQ(mortes.size(), int(std::floor((fimCorpo - legenda - topoLinhas) / TfvdFormularioBase2002::kAlturaLinha + 1e-6)));
    // Starts beyond any position on the page, so the first grid line replaces it.
    double esquerda = 1000;
    for (const TItemPagina& i : p.itens)
        if (i.tipo == TTipoItem::Linha && i.banda == QLatin1String("detalhe")) esquerda = std::min(esquerda, i.ret.left());
    EXPECT_NEAR(esquerda, mg.esquerda, 0.01) << "the grid starts at the farm's left margin";
    fecha(f);
}

// Covers the two cards printed per animal, gilts under item 1 and sows under item 7: filled in
// group order, blank when the group has been emptied, and refused with each card's own message.
TEST_F(FormulariosImpressos, FichasIndividuaisDeMarrasEDeMatrizes) {
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '2025-03-04', PesoEntrada = 96.5, cdRaca = 901 WHERE cdMatriz = %1").arg(r.M2));
    r.Executa(QStringLiteral("UPDATE emrMatriz SET dtNascimento = '2025-04-11', PesoEntrada = 101.25, cdRaca = 901 WHERE cdMatriz = %1").arg(r.M3));
    // Gilt 103 gets order 1 and gilt 102 order 2, the reverse of their identifications, so only a
    // print that follows the group's order passes.
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Ordem) VALUES (%1, 1, 1)").arg(r.M3));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFormularioMarra (cdMarra, cdEmpresa, Ordem) VALUES (%1, 1, 2)").arg(r.M2));
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 1);
    f->rbModelo1->click();
    f->rgFichasCioPorFormulario->SetItemIndex(0);
    processa();
    QString texto = plano(visualiza(f));
    ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
    // The word for a gilt comes from the farm's context, so the expected texts are built from it
    // and not written out.
    const QString termo = ContextoGranja.TermoMarra();
    const int m3 = texto.indexOf(termo + QStringLiteral(": 103")), m2 = texto.indexOf(termo + QStringLiteral(": 102"));
    EXPECT_GE(m3, 0) << texto.toStdString();
    EXPECT_GT(m2, m3) << "in the group's order";
    // Checks the formats as well as the values: 2025-03-04 is printed as 04/03/25 and 96.5 as
    // 96,50.
    for (const char* t : {"Raça: LANDRACE TESTE", "Data de nascimento: 04/03/25", "Data de nascimento: 11/04/25",
                          "Peso de entrada: 96,50", "Peso de entrada: 101,25"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    // The group lost its gilts after the screen listed them: blank cards, 4 or 8 by the option.
    r.Executa("DELETE FROM emrGrupoFormularioMarra");
    // Pairs of option index and blank cards expected. The second count looks for all four captions
    // directly one after another, which holds only if no value was printed between them.
    for (const auto& [opcao, cartoes] : {std::pair{0, 4}, std::pair{1, 4}, std::pair{2, 8}}) {
        f->rgFichasCioPorFormulario->SetItemIndex(opcao);
        texto = plano(visualiza(f));
        EXPECT_EQ(texto.count(QStringLiteral("Cio Data Observação")), cartoes) << opcao << "\n" << texto.toStdString();
        EXPECT_EQ(texto.count(termo + QStringLiteral(": Raça: Data de nascimento: Peso de entrada:")), cartoes) << texto.toStdString();
    }

    // No gilt in the list: the message, nothing printed.
    f->btLimparMatrizes->click();
    processa();
    EXPECT_TRUE(visualiza(f).isEmpty());
    // Here the list on the screen is empty, not just the group in the database, and that is what
    // refuses the print. The earlier prints went through with an empty group because the screen
    // still listed the gilts.
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos uma matriz para visualizar a ficha.")});

    // The sow card: an empty group refuses, M1 and M2 print with the task list.
    escolhe(f, 7);
    EXPECT_TRUE(visualiza(f).isEmpty());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Selecione ao menos uma matriz para visualizar o formulário.")});
    // The sow is made active, and the group rows are inserted with the item already chosen. The
    // next print finds them without a new selection, so this card reads its group when it prints.
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'A' WHERE cdMatriz = %1").arg(r.M1));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Ordem) VALUES (%1, 1, 1)").arg(r.M2));
    r.Executa(QStringLiteral("INSERT INTO emrGrupoFichaMatriz (cdMatriz, cdEmpresa, Ordem) VALUES (%1, 1, 2)").arg(r.M1));
    texto = visualiza(f);
    ASSERT_FALSE(texto.isEmpty()) << mensagens.join(" | ").toStdString();
    const int c102 = texto.indexOf(QStringLiteral("102")), c101 = texto.indexOf(QStringLiteral("101"));
    EXPECT_GE(c102, 0) << texto.toStdString();
    EXPECT_GT(c101, c102) << "in the group's order";
    // Every task name faces its date blank on the same printed line.
    int tarefas = 0;
    // Works on the text before plano, because the line breaks are what shows that a task and its
    // blank stand side by side.
    for (const QString& linha : texto.split(QLatin1Char('\n'))) {
        if (!linha.contains(QStringLiteral("CORTE DE DENTES")) && !linha.contains(QStringLiteral("VACINAÇÃO"))) continue;
        ++tarefas;
        EXPECT_TRUE(linha.contains(QStringLiteral("_____/_____/_____"))) << linha.toStdString();
    }
    // Also keeps the loop from passing on nothing: with no matching line it would have checked no
    // blank.
    EXPECT_EQ(tarefas, 4) << "two tasks on each of the two cards";
    EXPECT_TRUE(plano(texto).contains(QStringLiteral("Causas: 9642:ESMAGAMENTO"))) << texto.toStdString();
    fecha(f);
}

// ---- the lot worksheet -------------------------------------------------------------------------

// Ruled lines per block, counted by their date blanks (the first annotation of each line), and the
// task lines.
std::map<QString, int> linhasPorBloco(const TDocumentoRelatorio& doc) {
    // Each known block starts at zero, so one that printed nothing still has its entry and the
    // result can be compared with a complete map. A line under an unknown block name would add an
    // entry and break that comparison.
    std::map<QString, int> n;
    for (const char* b : {"Morte", "TransfLote", "TransfFase", "Venda", "VacinaMedicamento", "Racao", "AcompanhamentoTecnico", "Observacoes"})
        n[QString::fromLatin1(b)] = 0;
    n[QStringLiteral("Tarefas")] = 0;
    // The block's name is cut out of the component's: "lbDataLinha" is 11 characters and the final
    // "1" is one more, so lbDataLinhaMorte1, 17 long, gives the 5 characters "Morte". Annotations
    // beside the first end in another digit and are not counted, which leaves one per line.
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens) {
            if (i.nome == QLatin1String("lbDataRealizadoTarefas")) ++n[QStringLiteral("Tarefas")];
            else if (i.nome.startsWith(QLatin1String("lbDataLinha")) && i.nome.endsWith(QLatin1Char('1')))
                ++n[i.nome.mid(11, i.nome.size() - 12)];
        }
    return n;
}

// Text of the first component with that name, in page order. A component that was not printed
// gives a marker instead of an empty text, so the two cases can be told apart.
QString textoDoComponente(const TDocumentoRelatorio& doc, const QString& nome) {
    for (const TPaginaRelatorio& p : doc.paginas)
        for (const TItemPagina& i : p.itens)
            if (i.nome == nome) return i.texto;
    return QStringLiteral("<ausente>");
}

// Adds a nursery lot with known movements and two scheduled tasks to the base fixture, so that the
// headers can be checked against sums done by hand.
class FormularioDoLoteImpresso : public FormulariosImpressos {
protected:
    void SetUp() override {
        FormulariosImpressos::SetUp();
        // A cause for finishing pigs only, next to the piglet cause from the base: each sheet must
        // show the one and leave out the other.
        causa(9645, "PROLAPSO", "flTerminado", 1);
        // A nursery lot: 30 piglets born 04/01/2026 bought on 01/02 with 210 kg and 20 of the same
        // birth on 06/02 with 180 kg; 2 dead on 10/02.
        r.InsereLoteComDatas(951, QStringLiteral("L-951"), QStringLiteral("4"), {}, QDate(2026, 1, 4));
        movimento(951, "C", QDate(2026, 2, 1), 30, 210);
        movimento(951, "C", QDate(2026, 2, 6), 20, 180);
        movimento(951, "O", QDate(2026, 2, 10), -2, 0);
        // Its tasks in the nursery: a medicine 35 to 37 days after birth, a weighing at 42 days.
        r.Executa("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, "
                  "Quantidade, Unidade, cdVacina, Obs) VALUES (9801, 1, 3, 4, 35, 37, 2, 'dose', 9702, 'NA AGUA')");
        r.Executa("INSERT INTO emrPlanilhaTrabalho (cdPlanilhaTrabalho, cdEmpresa, cdTarefaPlanilhaTrabalho, cdFase, Inicio, Fim, "
                  "Quantidade) VALUES (9802, 1, 4, 4, 42, NULL, 1)");
    }
    // The phase and the birth date are fixed to those of lot 951, so it serves that lot only. The
    // weight is the total of the group, not of one pig: 210 kg for 30 is 7 kg each. Animals that
    // leave are given as a negative quantity.
    void movimento(int lote, const char* tipo, const QDate& dia, int quantidade, double peso) {
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = 4;
        m.tipo = QString::fromLatin1(tipo);
        m.data = dia;
        m.quantidade = quantidade;
        m.nascimento = QDate(2026, 1, 4);
        m.peso = peso;
        r.InsereMovimento(m);
    }
    // Visualizar; the document printed, or none.
    const TDocumentoRelatorio* imprime(TfmrFormulariosManejo* f, QString& texto) {
        texto = plano(visualiza(f));
        // Points into documentos, so it is valid only until the next print; callers take a new
        // pointer each time.
        return documentos.isEmpty() ? nullptr : &documentos.last();
    }
};

// The nursery sheet of a lot: its header as counted by hand, its two tasks, the nursery's death
// causes after the death block, and per ticked block the model's lines; the line counts changed
// on the screen print as changed, and more lines than fit go on to a second page under their
// captions again.
TEST_F(FormularioDoLoteImpresso, LoteDaCrecheComCabecalhoTarefasCausasELinhasDoModelo) {
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 41);
    ASSERT_EQ(f->pesqLote->ExecutaLookup(QStringLiteral("L-951")), 0);
    processa();
    // The lookup is given the lot's name, but the form holds its code.
    ASSERT_EQ(f->LoteFormLote(), QStringLiteral("951"));
    // the screen counts the two tasks on the page: Trunc((296 - 41.99 - 8 - 2 x 5.556 - 6 x 8) / 6.085) - 2 = 28
    EXPECT_EQ(f->stnuLinhasDisponiveis->text(), QStringLiteral("28"));
    EXPECT_EQ(f->stnuLinhasOcupadas->text(), QStringLiteral("22"));

    QString texto;
    const TDocumentoRelatorio* doc = imprime(f, texto);
    ASSERT_NE(doc, nullptr) << mensagens.join(" | ").toStdString();
    EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
    EXPECT_EQ(doc->NumPaginas(), 1);
    EXPECT_EQ(doc->arquivoModelo.section(QLatin1Char('/'), -1), QStringLiteral("mrFormLote2.rtm"));
    // entries 50; mean entry date (30 x 01/02 + 20 x 06/02) / 50 = 03/02; mean entry age
    // (30 x 28 + 20 x 33) / 50 = 30.0 days; weight 390 / 50 = 7.80 kg; balance 50 - 2 = 48
    for (const char* t : {"Formulário do Lote", "Fase: Creche", "Lote: L-951", "Data de entrada: 03/02/2026", "Entradas: 50",
                          "Idade de entrada: 30,0", "Peso de entrada: 7,80", "Saldo: 48"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(textoDoComponente(*doc, QStringLiteral("ppLabel49")), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // tasks dated from the lot's mean birth 04/01: 08/02 to 10/02, and 15/02
    EXPECT_TRUE(texto.contains(QStringLiteral("Lista de tarefas")));
    // Birth on 04/01 plus 35 and 37 days gives 08/02 and 10/02. The name in brackets comes from
    // product 9702, and the unit "dose" becomes "doses" for a quantity of 2.
    EXPECT_TRUE(texto.contains(QStringLiteral("MEDICAÇÃO (AMOXI TESTE) 08/02/26 - 10/02/26 2 doses NA AGUA"))) << texto.toStdString();
    // The task without an end day prints a single date, 04/01 plus 42 days.
    EXPECT_TRUE(texto.contains(QStringLiteral("PESAGEM 15/02/26 1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Causas: 9643:DIARREIA"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("PROLAPSO")));
    for (const char* t : {"Morte", "Transferência entre lotes", "Transferência entre fases", "Venda", "Vacina/Medicamento", "Ração"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texto.contains(QStringLiteral("Acompanhamento do técnico")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Anotações gerais")));
    EXPECT_EQ(linhasPorBloco(*doc), (std::map<QString, int>{{"Tarefas", 2}, {"Morte", 4}, {"TransfLote", 2}, {"TransfFase", 1},
                                                             {"Venda", 6}, {"VacinaMedicamento", 4}, {"Racao", 4},
                                                             {"AcompanhamentoTecnico", 0}, {"Observacoes", 0}}));
    // Writes the sheet to a file for viewing only when the environment variable names one; an
    // ordinary run skips it.
    if (const QString arquivo = qEnvironmentVariable("MIREL_CAPTURA_FORMULARIO_LOTE"); !arquivo.isEmpty())
        ExportaRelatorio(*doc, arquivo, TTipoExportacao::Pdf, false);
    // Morte's three annotations a line, each with its quantity caption
    EXPECT_EQ(texto.count(QStringLiteral("Data Quantidade Causa Peso (kg)")), 3) << texto.toStdString();

    // Changed on the screen: 7 death lines, no feed, one line of general notes, no task list.
    f->moLinhasLote[0]->setValue(7);
    // The check boxes have one entry more than the line counts, because entry 0 is the task list.
    // Feed is thus section 6, while the sales are section 4 but line count 3.
    f->cbSecoesLote[6]->SetChecked(false);
    f->cbSecoesLote[8]->SetChecked(true);
    f->cbSecoesLote[0]->SetChecked(false);
    processa();
    doc = imprime(f, texto);
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(texto.contains(QStringLiteral("Lista de tarefas")));
    EXPECT_FALSE(texto.contains(QStringLiteral("PESAGEM")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Ração")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Anotações gerais")));
    EXPECT_EQ(linhasPorBloco(*doc), (std::map<QString, int>{{"Tarefas", 0}, {"Morte", 7}, {"TransfLote", 2}, {"TransfFase", 1},
                                                             {"Venda", 6}, {"VacinaMedicamento", 4}, {"Racao", 0},
                                                             {"AcompanhamentoTecnico", 0}, {"Observacoes", 1}}));

    // More than a page: the warning on the screen, two pages printed, the sales captions again on the second.
    f->moLinhasLote[3]->setValue(30);
    processa();
    // isHidden tells whether the label itself was hidden, regardless of whether its parent windows
    // are on the screen.
    EXPECT_FALSE(f->lbAtencaoFormLote->isHidden());
    doc = imprime(f, texto);
    ASSERT_NE(doc, nullptr);
    // Has to hold before the second page is indexed below.
    ASSERT_EQ(doc->NumPaginas(), 2);
    // Counted over both pages, so a line lost or repeated at the page break would change the 30.
    EXPECT_EQ(linhasPorBloco(*doc)[QStringLiteral("Venda")], 30);
    int vendaNaSegunda = 0;
    for (const TItemPagina& i : doc->paginas[1].itens)
        if (i.nome == QLatin1String("lbTituloVenda")) ++vendaNaSegunda;
    EXPECT_EQ(vendaNaSegunda, 1);
    fecha(f);
}

// Without a lot the finishing sheet prints one blank header with the phase's name and the location
// caption, the finishing causes, no phase transfers and seven sale lines; the hospital sheet prints
// the farm's hospital lot, which no other lot can replace.
TEST_F(FormularioDoLoteImpresso, TerminacaoSemLoteEmBrancoEHospitalDoLoteDaGranja) {
    TfmrFormulariosManejo* f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 61);
    ASSERT_TRUE(f->LoteFormLote().isEmpty());
    QString texto;
    const TDocumentoRelatorio* doc = imprime(f, texto);
    ASSERT_NE(doc, nullptr) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Fase: Terminação Lote: Data:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Localização:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Entradas: Idade de entrada: Peso de entrada:"))) << texto.toStdString();
    EXPECT_NE(textoDoComponente(*doc, QStringLiteral("ppLabel49")), hoje.toString(QStringLiteral("dd/MM/yyyy"))) << "no lot, no date";
    EXPECT_TRUE(texto.contains(QStringLiteral("Causas: 9645:PROLAPSO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("DIARREIA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Transferência entre fases")));
    const std::map<QString, int> linhas = linhasPorBloco(*doc);
    EXPECT_EQ(linhas.at(QStringLiteral("TransfFase")), 0);
    EXPECT_EQ(linhas.at(QStringLiteral("Venda")), 7);
    EXPECT_EQ(linhas.at(QStringLiteral("Morte")), 4);

    // The hospital: the farm keeps one hospital lot (code 5 - 6 x farm 1 = -1) with 3 pigs.
    r.Executa("UPDATE emrEmpresa SET flHospital = 'U' WHERE cdEmpresa = 1");
    // The context was filled at the login, so the flag is set there too, matching the farm's row.
    ContextoGranja.flHospital = QStringLiteral("U");
    r.InsereLoteComDatas(-1, QStringLiteral("HOSPITAL TESTE"), QStringLiteral("H"), {}, QDate(2026, 1, 4));
    // Filled by hand, since the movimento helper is tied to phase 4. The 90 kg for 3 pigs give the
    // 30,00 expected in the header.
    TMovimentoTeste m;
    m.lote = -1;
    m.fase = 6;
    m.tipo = QStringLiteral("C");
    m.data = QDate(2026, 3, 1);
    m.quantidade = 3;
    m.nascimento = QDate(2026, 1, 4);
    m.peso = 90;
    r.InsereMovimento(m);
    // The form is closed and opened again, so that its phases and its lot are built with the
    // hospital flag on.
    fecha(f);
    f = abre();
    ASSERT_NE(f, nullptr);
    escolhe(f, 91);
    EXPECT_FALSE(f->pesqLote->isEnabled());
    doc = imprime(f, texto);
    ASSERT_NE(doc, nullptr) << mensagens.join(" | ").toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Lote: HOSPITAL TESTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Entradas: 3"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Peso de entrada: 30,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Saldo: 3"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Causas: 9643:DIARREIA"))) << "the hospital is not a finishing phase";
    fecha(f);
}

// A lot chosen on the sheet that has nothing open in the phase still gets its sheet: the blank
// header with its name, rather than an empty page.
TEST_F(FormularioDoLoteImpresso, LoteSemNadaAbertoNaFaseSaiComCabecalhoEmBrancoESeuNome) {
    // Opened only for the login, which sets up the farm's context. From here on the data is
    // prepared by a direct call and nothing is previewed.
    TfmrFormulariosManejo* f = abre();  // logged in on farm 1
    ASSERT_NE(f, nullptr);
    fecha(f);
    r.InsereLoteComDatas(952, QStringLiteral("L-952"), QStringLiteral("4"), {}, QDate(2026, 1, 4));
    // A copy of the default options of the first model for phase 4, the nursery.
    TFaseModeloFormLote o = PadroesModelosFormLote(6)[0].Fase(4);
    const TImpressaoFormLote d = PreparaImpressaoFormLote(r.Conexao(), 4, QStringLiteral("952"), QStringLiteral("L-952"), o);
    ASSERT_EQ(d.geral->NumLinhas(), 1);
    EXPECT_EQ(d.geral->Valor(0, QStringLiteral("Lote")).toString(), QStringLiteral("L-952"));
    EXPECT_EQ(d.geral->Valor(0, QStringLiteral("nmFase")).toString(), QStringLiteral("Creche"));
    EXPECT_EQ(d.geral->Valor(0, QStringLiteral("TextoLocalizacao")).toString(), QStringLiteral("Localização:"));
    // Null and not zero, so the caption can stay with an empty space after it instead of claiming
    // 0 entries.
    EXPECT_TRUE(d.geral->Valor(0, QStringLiteral("TotalEntradas")).isNull());
    // the blocks' rows are numbered 1..N whatever the work tables hold
    ASSERT_EQ(d.linhas[0]->NumLinhas(), 4);
    EXPECT_EQ(d.linhas[0]->Valor(3, QStringLiteral("Codigo")).toInt(), 4);
    EXPECT_EQ(d.linhas[6]->NumLinhas(), 0) << "the technician's visits are off";
    // without entries the lot has no mean birth: the phase's tasks, undated
    ASSERT_EQ(d.tarefas->NumLinhas(), 2);
    // Both tasks were defined in SetUp as days after birth. The lot was inserted with a date of
    // its own, yet the interval is null: only entries give the birth date from which these days
    // are counted.
    EXPECT_TRUE(d.tarefas->Valor(0, QStringLiteral("Intervalo")).isNull());
}

}  // namespace
