/*
 * Maps form names through the pairs in form.custom and creates widgets from their registered class
 * names. The mapping list is kept in the global vdAplicacao, so a mapping test sets up its own
 * TAmbienteTeste and then calls CarregaFormulariosPersonalizados before any lookup.
 */
#include "core/app/RegistroFormularios.h"
#include "core/app/vdAplicacao.h"
#include "support/AmbienteTeste.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(FormCustom, MapeamentoDeFormularios) {
    TAmbienteTeste amb;
    // The first two keys differ only in case, so they count as duplicates and the earlier pair
    // wins. Both CRLF and LF line ends are accepted.
    amb.EscreveArquivo("form.custom",
                       "fmrCadSala;cusCadSalaA\r\n"
                       "FMRCADSALA;cusCadSalaB\r\n"
                       "fmrLote ; cusLote\r\n"
                       "fmrA;fmrB\n"
                       "fmrB;fmrC\n"
                       "fmrSemPar\n");
    CarregaFormulariosPersonalizados();
    EXPECT_EQ(RetornaNomeFormMapeado("fmrCadSala"), "cusCadSalaA") << "o primeiro par vale";
    EXPECT_EQ(RetornaNomeFormMapeado("FmrCadSala"), "cusCadSalaA") << "a letra não importa";
    EXPECT_EQ(RetornaNomeFormMapeado("fmrLote"), "fmrLote") << "brancos em volta do separador não casam";
    EXPECT_EQ(RetornaNomeFormMapeado("fmrA"), "fmrB") << "sem encadeamento";
    // A line with no separator maps its name to empty text, while a name absent from the list
    // comes back unchanged.
    EXPECT_EQ(RetornaNomeFormMapeado("fmrSemPar"), "");
    EXPECT_EQ(RetornaNomeFormMapeado("fmrOutro"), "fmrOutro");
}

TEST(FormCustom, SemArquivoNaoHaTroca) {
    TAmbienteTeste amb;
    CarregaFormulariosPersonalizados();
    EXPECT_TRUE(vdAplicacao.ListaMapeamentoOriginal.isEmpty());
    EXPECT_EQ(RetornaNomeFormMapeado("fmrMenu"), "fmrMenu");
}

namespace {
class TfmrTesteRegistro : public QWidget {
public:
    using QWidget::QWidget;
};
}  // namespace
MIREL_REGISTRA_FORM(TfmrTesteRegistro);

TEST(RegistroFormularios, CriaPeloNome) {
    ASSERT_TRUE(TRegistroFormularios::Registrada("TfmrTesteRegistro"));
    // The lookup ignores case. With a null parent, the unique_ptr is the widget's only owner.
    std::unique_ptr<QWidget> w(TRegistroFormularios::Cria("tfmrtesteregistro", nullptr));
    EXPECT_NE(dynamic_cast<TfmrTesteRegistro*>(w.get()), nullptr);
    EXPECT_EQ(TRegistroFormularios::Cria("TfmrNaoExiste", nullptr), nullptr);
    EXPECT_EQ(MensagemClasseNaoRegistrada("fmrNaoExiste"), "Classe de Fomulário (TfmrNaoExiste) não registrada!");
}
