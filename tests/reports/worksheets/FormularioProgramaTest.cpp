// The worksheet builder in the started program: its connection, its farm, its template folder.
#include "reports/worksheets/fvdFormularioBase2002.h"
#include "reports/worksheets/TfmrFormulariosManejo.h"

#include "core/db/vdConnection.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/LayoutPadrao.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/reports/fvdFormPreview2002.h"
#include "ui/main/fmrMenu.h"
#include "core/app/RegistroFormularios.h"
#include "reportengine/Documento.h"

#include <QComboBox>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

// Smallest worksheet form that can go through the real print path: the overrides supply one list
// entry and one sheet, and the preview hook keeps the result so the test can inspect the pages.
class FichaPrograma : public TfvdFormularioBase2002 {
public:
    explicit FichaPrograma(QWidget* dono) : TfvdFormularioBase2002(dono) {
        // Called from this constructor's body, where virtual calls already reach the overrides
        // below; during the base constructor they would still resolve to the base versions.
        AtualizaGrupo();
        // The hook stores the document in a member, so it can still be read after Imprime returns.
        // It captures this, so it must not be called once the form is gone.
        MostraPreview = [this](TfvdFormPreview2002& p) { documento = p.Documento(); };
    }
    TDocumentoRelatorio documento;
    // The base step runs first, then the sheet is built, then printed. The data set declares the
    // column nmMatriz but receives no rows, so the ruled lines counted by the test come from
    // filling the page, not from records.
    void ExecutaRelatorio() override {
        TfvdFormularioBase2002::ExecutaRelatorio();
        MontaFormulario(std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmMatriz"}), 1, 0, QString(), "Ficha de cobertura",
                        false, "Legenda da ficha", kSemSeparador);
        ImprimeFormulario();
    }

protected:
    // The inner call creates the group and its result becomes the parent of the sheet entry, so
    // the tree has one group with one leaf.
    void CarregaRelatorios() override { AdicionaItem("Ficha de cobertura", AdicionaItem("Fichas", nullptr), "tab", 1); }
};

class FormularioPrograma : public ProgramaTeste::TProgramaIniciado {};

}  // namespace

TEST_F(FormularioPrograma, BlankSheetPrintsOnTheFarmTheFirstStartMade) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // Clears the farm's existing columns of sheet 1, so that the two inserted below are the
        // only ones; the check for exactly two Campos depends on it.
        c.ExecutaComando("DELETE FROM evdFormularioCampo WHERE cdFormulario = 1 AND cdEmpresa = " + granja);
        // Each string supplies nine values, from cdFormularioCampo to flVisivelImpressao; the
        // INSERT puts the sheet and farm before them and 'S', 1, 0 after them. Only the first has
        // a group caption, which is enough to make the caption row the taller one used in the
        // height sum below.
        const char* colunas[] = {"1, 'Matriz', 'Brinco', 'nmMatriz', 'Brinco', 30, 30, 'S', 'S'",
                                 "2, '', 'Observação', 'deObs', 'Observação', 40, -1, 'N', 'S'"};
        for (const char* v : colunas)
            c.ExecutaComando(QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdEmpresa, cdFormularioCampo, stCaptionGrupo, "
                                            "stCaption, stField, stDescricao, nuLarguraMinima, nuPercentLargura, flObrigatorio, "
                                            "flVisivelImpressao, flVisivelInterface, nuFrequenciaLinha, nuGrupoVisivel) VALUES (1, ") +
                             granja + ", " + QString::fromUtf8(v) + ", 'S', 1, 0)");
        // Must come after the inserts: the column definitions are already expected in Formularios
        // right after construction.
        FichaPrograma ficha(&menu);
        ASSERT_GE(ficha.Formularios.size(), 1);
        ASSERT_EQ(ficha.Formularios[0].Campos.size(), 2);
        ficha.Imprime(ficha.btVisualizar);
        const TDocumentoRelatorio& doc = ficha.documento;
        // A failed ASSERT leaves only this lambda, and the page access below needs a page to
        // exist. The collected messages are shown as a hint to the cause.
        ASSERT_EQ(doc.NumPaginas(), 1) << mensagens.join(" | ").toStdString();
        QStringList textos = doc.Textos(0);
        EXPECT_TRUE(textos.contains("Granja Primeira")) << "the frame names the farm";
        EXPECT_TRUE(textos.contains("Ficha de cobertura"));
        EXPECT_TRUE(textos.contains("Legenda da ficha"));
        // Counts the horizontal extent of line items in the detail band; the threshold of 100
        // leaves out narrower or vertical lines, so each ruled row counts once.
        int linhas = 0;
        for (const TItemPagina& i : doc.paginas[0].itens)
            if (i.banda == "detalhe" && i.tipo == TTipoItem::Linha && i.ret.width() > 100) ++linhas;
        // The shipped template: A4, margins 8 top and bottom, page header 12, footer 12, title 6,
        // caption rows 10 (a group caption), legend 3 lines of 7 pt.
        const double legenda = 3 * AlturaTexto(TFonteModelo{"Arial", 7});
        // The fixed parts leave 297 - 16 - 12 - 12 - 6 - 10 = 241 for legend and rows of height 7.
        // With a legend 9 high, for example, 232 / 7 = 33.1 gives 33 rows; a partial row is not
        // drawn, hence the floor.
        EXPECT_EQ(linhas, int(std::floor((297 - 16 - 12 - 12 - 6 - 10 - legenda) / 7)));
        ficha.close();
    });
}

TEST_F(FormularioPrograma, TelaDeFormulariosAbrePeloMenuComAsFichasDaPrimeiraExecucao) {
    // The screen remembers its phase while the program runs: put back for the next test.
    struct Fase {
        // Takes a copy of the value, while the destructor assigns through the returned reference.
        // As a local of the test body, it restores the phase even when an ASSERT leaves the lambda
        // early.
        int antes = FaseLembradaFormularios();
        ~Fase() { FaseLembradaFormularios() = antes; }
    } fase;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        // The database the first start made holds the worksheets and their columns for its farm too.
        auto valor = [&](const QString& sql) {
            // Gives the first column of the first row as a number, or -1 when there is no row, so
            // an empty result differs from a count of 0.
            QSqlQuery q = c.Executa(sql);
            return q.next() ? q.value(0).toInt() : -1;
        };
        EXPECT_EQ(valor("SELECT COUNT(*) FROM evdFormulario"), 29);
        const int modelo = valor("SELECT COUNT(*) FROM evdFormularioCampo WHERE cdEmpresa = 0");
        EXPECT_GT(modelo, 29);
        // Rows with cdEmpresa 0 act as the model set; equal counts show the farm received as many
        // column rows as the model has.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM evdFormularioCampo WHERE cdEmpresa = " + granja), modelo);
        QSqlQuery t = c.Executa("SELECT stTitulo FROM evdFormulario WHERE cdFormulario = 3");
        // A query starts before its first record, so next() has to succeed before value() can be
        // read.
        ASSERT_TRUE(t.next());
        EXPECT_EQ(t.value(0).toString(), QStringLiteral("Ficha de Parto"));

        QAction* entrada = nullptr;
        // Finds the menu entry by its vdFormName property rather than its caption, so changing the
        // text does not break the test.
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrFormulariosManejo")) entrada = a;
        ASSERT_NE(entrada, nullptr);
        mensagens.clear();
        entrada->trigger();
        // Several rounds, because handling one event can post others that a single pass might
        // leave waiting.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel())) << mensagens.join(" | ").toStdString();
        auto* f = menu.findChild<TfmrFormulariosManejo*>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Formularios.size(), 29);
        // The farrowing sheet lists its optional columns from the farm's own definitions.
        f->btMaternidade->click();
        // The list's item id and the worksheet number are different numbers: selecting item 21
        // makes sheet 3 current, the one whose title was read above.
        f->SelecionaItem(21);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        EXPECT_EQ(f->FormularioAtual, 3);
        EXPECT_GT(f->lsCampos->count(), 0);
        // Visualizar prints it on the farm the first start made.
        QList<TDocumentoRelatorio> documentos;
        // Appending instead of overwriting lets the size checks prove that each click on
        // btVisualizar produced exactly one preview.
        f->MostraPreview = [&](TfvdFormPreview2002& p) { documentos << p.Documento(); };
        f->rbFormEmBranco->click();
        f->rbFormApenasParto->click();
        mensagens.clear();
        f->btVisualizar->click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        ASSERT_EQ(documentos.size(), 1) << mensagens.join(" | ").toStdString();
        // Joined into one string so the checks can find a phrase inside a longer text; contains()
        // on the list itself would need a whole item to match.
        const QString impresso = documentos[0].Textos(0).join(QLatin1Char(' '));
        EXPECT_TRUE(impresso.contains(QStringLiteral("Formulário de Parto - Localização:________"))) << impresso.toStdString();
        EXPECT_TRUE(impresso.contains(QStringLiteral("Tipo de Parto (TP): "))) << impresso.toStdString();
        // With the death sheet in the rest of the page, its causes legend under it.
        f->rbIncluirFormularioMorte->click();
        f->rbPartos10->click();
        f->btVisualizar->click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // The list still holds the first print, so the second one is at index 1.
        ASSERT_EQ(documentos.size(), 2) << mensagens.join(" | ").toStdString();
        ASSERT_EQ(documentos[1].NumPaginas(), 1);
        const QString pagina = documentos[1].Textos(0).join(QLatin1Char(' '));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Causas de Mortalidade: "))) << pagina.toStdString();
        f->btFechar->click();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            // processEvents alone does not deliver deferred deletions here, so they are sent
            // explicitly; otherwise the closed form could still be found as a child of the menu.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(menu.findChild<TfmrFormulariosManejo*>(), nullptr);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM emrFormularioINI WHERE cdEmpresa = " + granja), 1) << "its options row was created";
    });
}

// The lot worksheet on the farm the first start made: the nursery's sheet without a lot prints
// its blank header and the blocks of the first model the new database holds, with the screen's
// default lines.
TEST_F(FormularioPrograma, FormularioDoLoteImprimeNaGranjaDaPrimeiraExecucao) {
    struct Fase {
        int antes = FaseLembradaFormularios();
        ~Fase() { FaseLembradaFormularios() = antes; }
    } fase;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        QAction* entrada = nullptr;
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->property("vdFormName").toString() == QLatin1String("fmrFormulariosManejo")) entrada = a;
        ASSERT_NE(entrada, nullptr);
        entrada->trigger();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        auto* f = menu.findChild<TfmrFormulariosManejo*>();
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->btCreche, nullptr);
        f->btCreche->click();
        f->SelecionaItem(41);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // Confirms the selection took effect before the options and the printout are judged;
        // otherwise a later mismatch could come from another sheet.
        ASSERT_EQ(f->ItemID(), 41);
        EXPECT_EQ(f->cbModeloFormLote->itemText(0), QStringLiteral("Modelo 1"));
        // the first model as the screen's defaults leave it for a farm that ends in finishing
        const TFaseModeloFormLote padrao = PadroesModelosFormLote(6)[0].Fase(4);
        EXPECT_EQ(f->OpcoesFormLote(), padrao);
        QList<TDocumentoRelatorio> documentos;
        f->MostraPreview = [&](TfvdFormPreview2002& p) { documentos << p.Documento(); };
        mensagens.clear();
        f->btVisualizar->click();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        // One document with one page is required first, so the text of page 0 is the whole
        // printout and the absence checks below cover all of it.
        ASSERT_EQ(documentos.size(), 1) << mensagens.join(" | ").toStdString();
        EXPECT_FALSE(mensagens.contains(MensagemFuncaoIndisponivel()));
        ASSERT_EQ(documentos[0].NumPaginas(), 1);
        const QString pagina = documentos[0].Textos(0).join(QLatin1Char(' '));
        for (const char* t : {"Formulário do Lote", "Granja Primeira", "Fase: Creche", "Localização:", "Causas: ", "Morte",
                              "Transferência entre lotes", "Transferência entre fases", "Venda", "Vacina/Medicamento", "Ração"})
            EXPECT_TRUE(pagina.contains(QString::fromUtf8(t))) << t << "\n" << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(QStringLiteral("Anotações gerais")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Lista de tarefas"))) << "a new farm schedules no tasks: no list";
        // one date blank per ruled line of each block (the first annotation of the line)
        std::map<QString, int> linhas;
        // The prefix has 11 characters and the final 1 is dropped too: lbDataLinhaMorte1 has 17,
        // so mid(11, 5) gives Morte. A name ending in 11 would give the key Morte1 and fail the
        // comparison.
        for (const TItemPagina& i : documentos[0].paginas[0].itens)
            if (i.nome.startsWith(QLatin1String("lbDataLinha")) && i.nome.endsWith(QLatin1Char('1'))) ++linhas[i.nome.mid(11, i.nome.size() - 12)];
        // Comparing whole maps also fails on a missing or an unexpected block, not just on a wrong
        // line count.
        EXPECT_EQ(linhas, (std::map<QString, int>{{"Morte", 4}, {"TransfLote", 2}, {"TransfFase", 1}, {"Venda", 6},
                                                   {"VacinaMedicamento", 4}, {"Racao", 4}}));
        f->btFechar->click();
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    });
}
