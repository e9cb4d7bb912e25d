// The event forms' text edits take no more characters than the column they are saved into,
// whether the edit is named after the column of the form's table or saved elsewhere (a bay
// into nuBaia, a lot's note into emrLote.Obs, the GTA into emrCargaAnimal).
#include "LoteFormTeste.h"

#include "core/db/ColunasTexto.h"
#include "registrations/TfmrFormConfirmarCancelarCadFase.h"
#include "support/NomeCaso.h"

#include <QLineEdit>
#include <QTest>

namespace {

struct CasoLimiteEvento {
    const char* descricao;
    const char* classe;
    int fase;
    const char* lista;  // the list the form is opened from (empty: the lot movements)
    const char* edit;
    const char* tabela;
    const char* coluna;
};

class LimiteTextoEventos : public TTesteFormLote, public ::testing::WithParamInterface<CasoLimiteEvento> {};

TEST_P(LimiteTextoEventos, EditNaoAceitaMaisQueCabeNaColuna) {
    const CasoLimiteEvento& c = GetParam();
    const int tamanho = TamanhoColunaTexto(r.Conexao(), QLatin1String(c.tabela), QLatin1String(c.coluna));
    ASSERT_GT(tamanho, 0) << c.tabela << '.' << c.coluna;
    auto f = Abre<TfmrFormConfirmarCancelarCadFase>(c.classe, 'I', QLatin1String(c.lista), c.fase);
    ASSERT_TRUE(f);
    auto* e = f->findChild<QLineEdit*>(QLatin1String(c.edit));
    ASSERT_NE(e, nullptr) << c.edit;
    EXPECT_EQ(e->maxLength(), tamanho);

    // typed as the user does: the character after the column's size does not go in
    e->setEnabled(true);
    e->setVisible(true);
    e->clear();
    e->setFocus();
    QTest::keyClicks(e, QString(tamanho + 1, QLatin1Char('7')));
    EXPECT_EQ(e->text(), QString(tamanho, QLatin1Char('7')));
}

INSTANTIATE_TEST_SUITE_P(
    FormulariosDeEventos, LimiteTextoEventos,
    ::testing::Values(
        CasoLimiteEvento{"reposicao interna primeira identificacao", "TfmrCadReposicaoInternaIAE", 0, "", "edId1", "emrMatriz", "Id1"},
        CasoLimiteEvento{"reposicao interna baia", "TfmrCadReposicaoInternaIAE", 0, "", "edBaia", "emrMatriz", "nuBaia"},
        CasoLimiteEvento{"desmame observacao do lote", "TfmrCadDesmameIAE", 2, "SELECT * FROM emrDesmame WHERE 1 = 0", "ebObsLote", "emrLote", "Obs"},
        CasoLimiteEvento{"desmame baia", "TfmrCadDesmameIAE", 2, "SELECT * FROM emrDesmame WHERE 1 = 0", "edBaia", "emrDesmame", "nuBaia"},
        CasoLimiteEvento{"venda de lote GTA", "TfmrCadVendaLoteIAE", 4, "", "edtGTA", "emrCargaAnimal", "GTA"},
        CasoLimiteEvento{"vacina do lote pelo nome da coluna", "TfmrLancVacina", 4, "SELECT * FROM emrLancamentoVacina WHERE 1 = 0",
                         "edLoteVacina", "emrLancamentoVacina", "loteVacina"}),
    [](const ::testing::TestParamInfo<CasoLimiteEvento>& i) { return NomeCaso(i.param.descricao); });

}  // namespace
