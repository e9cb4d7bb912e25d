// The farms the login offers: the product's farm list, the all-farms row only where the farm wants it.
#include "core/db/vdConnection.h"
#include "ui/main/AmbienteLogin.h"
#include "ui/main/fmrLogin.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class LoginGranjas : public AmbienteLogin {
protected:
    QStringList granjas() {
        TfmrLogin janela;
        QStringList r;
        for (int i = 0; i < janela.seGranja->count(); ++i)
            if (!janela.seGranja->itemData(i).toString().isEmpty()) r << janela.seGranja->itemData(i).toString();
        r.sort();
        return r;
    }
};

TEST_F(LoginGranjas, TodasAsGranjasSoQuandoVisiveis) {
    con().ExecutaComando("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'N'");
    EXPECT_EQ(granjas(), (QStringList{"1", "2"}));
    con().ExecutaComando("UPDATE emrConfig SET flEmpresaGlobalVisivel = 'S'");
    EXPECT_EQ(granjas(), (QStringList{"0", "1", "2"}));
}

}  // namespace
