// The farms the login offers: the farms worked in, never the model farm 0.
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

// Farm 0, the model farm every new farm copies, is never offered, whether or not its
// all-farms view is switched on; the farms come by code.
TEST_F(LoginGranjas, GranjaModeloNuncaOferecida) {
    for (const char* visivel : {"N", "S"}) {
        con().ExecutaComando(QStringLiteral("UPDATE emrConfig SET flEmpresaGlobalVisivel = '%1'").arg(QLatin1String(visivel)));
        EXPECT_EQ(granjas(false), (QStringList{"1", "2"})) << visivel;
        TfmrLogin janela;
        for (int i = 0; i < janela.seGranja->count(); ++i)
            EXPECT_FALSE(janela.seGranja->itemText(i).contains(QStringLiteral("GRANJA MODELO"))) << visivel;
    }
}

}  // namespace
