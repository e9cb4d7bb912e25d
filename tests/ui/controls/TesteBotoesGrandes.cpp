// The large Confirmar/Cancelar buttons of the look-up list and of the confirm/cancel dialogs:
// the caption sits in the middle of the button's face, not low on it.
#include "ui/ApoioUI.h"
#include "core/db/vdQuery.h"
#include "ui/controls/PesquisaLookup.h"
#include "ui/controls/TfvdFormSearch2002.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/forms/TfvdFormConfirmarCancelarBase2002.h"

#include <QImage>

namespace {

class BotoesGrandes : public TTesteUI {};

// The rows the caption paints: those where the face with its caption differs from the bare face.
std::pair<int, int> LinhasDoTexto(TvdBitBtn* b) {
    const QString texto = b->text();
    const QImage com = b->grab().toImage();
    b->setText(QString());
    const QImage sem = b->grab().toImage();
    b->setText(texto);
    int topo = -1, fundo = -1;
    for (int y = 0; y < com.height(); ++y)
        for (int x = 0; x < com.width(); ++x)
            if (com.pixel(x, y) != sem.pixel(x, y)) {
                if (topo < 0) topo = y;
                fundo = y;
                break;
            }
    return {topo, fundo};
}

TEST_F(BotoesGrandes, LegendaCentradaNaAlturaDoBotao) {
    TBancoTeste banco(ambiente);
    TvdQuery linhas(&banco.Conexao());
    linhas.SQL() << "SELECT 1 AS cd FROM rdb$database";
    linhas.Open();
    TConfigPesquisa config;
    config.vdGridFields = QStringList{"cd;Código;45"};
    TfvdFormSearch2002 lista(linhas, config, "Teste");
    TfvdFormConfirmarCancelarBase2002 dialogo;
    const struct {
        const char* nome;
        TvdBitBtn* botao;
        QString texto;
    } casos[] = {
        {"lista: Confirmar", lista.btConfirmar, QStringLiteral("C&onfirmar")},
        {"lista: Cancelar", lista.btCancelar, QStringLiteral("C&ancelar")},
        {"diálogo: Confirmar", dialogo.btConfirmar, QStringLiteral("C&onfirmar")},
        {"diálogo: Cancelar", dialogo.btCancelar, QStringLiteral("C&ancelar")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.botao->text(), c.texto);
        const auto [topo, fundo] = LinhasDoTexto(c.botao);
        ASSERT_GE(topo, 0) << "sem legenda desenhada";
        // the caption's middle within two pixels of the face's (the "ç"-less captions have no descent)
        const int meio = (topo + fundo + 1) / 2, centro = c.botao->height() / 2;
        EXPECT_LE(std::abs(meio - centro), 2) << topo << ".." << fundo << " em " << c.botao->height();
        EXPECT_GE(topo, 3);
        EXPECT_LE(fundo, c.botao->height() - 4);
    }
    if (const QString fotos = qEnvironmentVariable("MIREL_SHOTS"); !fotos.isEmpty()) lista.grab().save(fotos + QStringLiteral("/ListaPesquisa.png"));
}

}  // namespace
