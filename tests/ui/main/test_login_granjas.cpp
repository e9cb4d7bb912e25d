// The farms the login offers: the product's farm list, the all-farms row only where the farm wants it.
#include "core/db/vdConnection.h"
#include "ui/main/AmbienteLogin.h"
#include "ui/main/fmrLogin.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class LoginGranjas : public AmbienteLogin {
protected:
    // The farms in the order offered (empty entry left out), sorted when asked.
    QStringList granjas(bool ordena = true) {
        TfmrLogin janela;
        QStringList r;
        for (int i = 0; i < janela.seGranja->count(); ++i)
            if (!janela.seGranja->itemData(i).toString().isEmpty()) r << janela.seGranja->itemData(i).toString();
        if (ordena) r.sort();
        return r;
    }
};

TEST_F(LoginGranjas, TodasAsGranjasSoQuandoVisiveis) {
    con().ExecutaComando("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'N'");
    EXPECT_EQ(granjas(), (QStringList{"1", "2"}));
    con().ExecutaComando("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'S'");
    EXPECT_EQ(granjas(), (QStringList{"0", "1", "2"}));
}

// The user's farms come first, by code; the all-farms row after them.
TEST_F(LoginGranjas, GranjasDoUsuarioAntesDeTodasAsGranjas) {
    con().ExecutaComando("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'S'");
    EXPECT_EQ(granjas(false), (QStringList{"1", "2", "0"}));
}

}  // namespace
