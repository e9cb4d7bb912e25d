// On the database the program's first start made, the event forms opened as their entries open
// them take no more characters than the columns their edits are saved into.
#include "core/app/RegistroFormularios.h"
#include "core/db/ColunasTexto.h"
#include "programs/ProgramaTeste.h"
#include "ui/forms/TfvdFormConfirmarCancelarCad2002.h"
#include "ui/util/FormPrincipal.h"

#include <QPointer>
#include <QTest>

namespace {

using ProgramaTeste::Processa;

// Opens three entry forms by class name and compares one edit in each with the text column paired
// with it in the table of cases. The work runs in a callback after the program's first start. The
// edit must report the column's size as its limit and also hold to it when keys are typed.
class LimiteTextoPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(LimiteTextoPrograma, EventosNaoAceitamMaisQueCabeNaColuna) {
    struct Caso {
        const char* classe;
        const char* edit;
        const char* tabela;
        const char* coluna;
    };
    const Caso casos[] = {{"TfmrCadReposicaoInternaIAE", "edId1", "emrMatriz", "Id1"},
                          {"TfmrCadDesmameIAE", "ebObsLote", "emrLote", "Obs"},
                          {"TfmrCadVendaLoteIAE", "edtGTA", "emrCargaAnimal", "GTA"}};
    QStringList verificados;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu&) {
        TvdConnection& conexao = *vdAplicacao.GetADOConnection();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.classe);
            const int tamanho = TamanhoColunaTexto(conexao, QLatin1String(c.tabela), QLatin1String(c.coluna));
            // A failed ASSERT leaves only the callback, so the remaining cases are skipped and the
            // count at the end falls short too.
            ASSERT_GT(tamanho, 0);
            QPointer<QWidget> f = TRegistroFormularios::Cria(QLatin1String(c.classe), FormPrincipal());
            ASSERT_TRUE(f);
            if (auto* b = qobject_cast<TfvdFormBase2002*>(f.data())) b->GaranteCriacao();
            TfvdFormConfirmarCancelarCad2002::PreparaInclusaoPelaPesquisa(f, &conexao);
            f->show();
            Processa();
            auto* e = f->findChild<QLineEdit*>(QLatin1String(c.edit));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->maxLength(), tamanho);
            // A disabled edit would take no keys, whatever state the form opened it in.
            e->setEnabled(true);
            e->setVisible(true);
            e->clear();
            e->setFocus();
            // One key too many: for a column of 10, eleven nines are typed and ten must stay.
            QTest::keyClicks(e, QString(tamanho + 1, QLatin1Char('9')));
            EXPECT_EQ(e->text(), QString(tamanho, QLatin1Char('9')));
            verificados << QLatin1String(c.classe);
            f->close();
            Processa();
            // If closing already destroyed the form, the QPointer is null and this delete does
            // nothing.
            delete f.data();
            Processa();
        }
    });
    // Also fails when the callback never ran, which would otherwise leave nothing checked.
    EXPECT_EQ(verificados.size(), 3) << mensagens.join(" | ").toStdString();
}

}  // namespace
