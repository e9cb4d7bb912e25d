// The worksheet builder in the started program: its connection, its farm, its template folder.
#include "reports/worksheets/fvdFormularioBase2002.h"

#include "core/db/vdConnection.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/LayoutPadrao.h"
#include "tests/programs/ProgramaTeste.h"
#include "ui/reports/fvdFormPreview2002.h"

#include <QSqlQuery>
#include <cmath>

namespace {

class FichaPrograma : public TfvdFormularioBase2002 {
public:
    explicit FichaPrograma(QWidget* dono) : TfvdFormularioBase2002(dono) {
        AtualizaGrupo();
        MostraPreview = [this](TfvdFormPreview2002& p) { documento = p.Documento(); };
    }
    TDocumentoRelatorio documento;
    void ExecutaRelatorio() override {
        TfvdFormularioBase2002::ExecutaRelatorio();
        MontaFormulario(std::make_shared<TConjuntoDadosMemoria>(QStringList{"nmMatriz"}), 1, 0, QString(), "Ficha de cobertura",
                        false, "Legenda da ficha", kSemSeparador);
        ImprimeFormulario();
    }

protected:
    void CarregaRelatorios() override { AdicionaItem("Ficha de cobertura", AdicionaItem("Fichas", nullptr), "tab", 1); }
};

class FormularioPrograma : public ProgramaTeste::TProgramaIniciado {};

}  // namespace

TEST_F(FormularioPrograma, BlankSheetPrintsOnTheFarmTheFirstStartMade) {
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        const QString granja = vdAplicacao.GetEmpresa();
        c.ExecutaComando("DELETE FROM evdFormularioCampo WHERE cdFormulario = 1 AND cdEmpresa = " + granja);
        const char* colunas[] = {"1, 'Matriz', 'Brinco', 'nmMatriz', 'Brinco', 30, 30, 'S', 'S'",
                                 "2, '', 'Observação', 'deObs', 'Observação', 40, -1, 'N', 'S'"};
        for (const char* v : colunas)
            c.ExecutaComando(QStringLiteral("INSERT INTO evdFormularioCampo (cdFormulario, cdEmpresa, cdFormularioCampo, stCaptionGrupo, "
                                            "stCaption, stField, stDescricao, nuLarguraMinima, nuPercentLargura, flObrigatorio, "
                                            "flVisivelImpressao, flVisivelInterface, nuFrequenciaLinha, nuGrupoVisivel) VALUES (1, ") +
                             granja + ", " + QString::fromUtf8(v) + ", 'S', 1, 0)");
        FichaPrograma ficha(&menu);
        ASSERT_GE(ficha.Formularios.size(), 1);
        ASSERT_EQ(ficha.Formularios[0].Campos.size(), 2);
        ficha.Imprime(ficha.btVisualizar);
        const TDocumentoRelatorio& doc = ficha.documento;
        ASSERT_EQ(doc.NumPaginas(), 1) << mensagens.join(" | ").toStdString();
        QStringList textos = doc.Textos(0);
        EXPECT_TRUE(textos.contains("Granja Primeira")) << "the frame names the farm";
        EXPECT_TRUE(textos.contains("Ficha de cobertura"));
        EXPECT_TRUE(textos.contains("Legenda da ficha"));
        int linhas = 0;
        for (const TItemPagina& i : doc.paginas[0].itens)
            if (i.banda == "detalhe" && i.tipo == TTipoItem::Linha && i.ret.width() > 100) ++linhas;
        // The shipped template: A4, margins 8 top and bottom, page header 12, footer 12, title 6,
        // caption rows 10 (a group caption), legend 3 lines of 7 pt.
        const double legenda = 3 * AlturaTexto(TFonteModelo{"Arial", 7});
        EXPECT_EQ(linhas, int(std::floor((297 - 16 - 12 - 12 - 6 - 10 - legenda) / 7)));
        ficha.close();
    });
}
