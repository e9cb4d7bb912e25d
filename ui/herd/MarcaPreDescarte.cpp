/*
 * Turns the flag into a colour, an alert mark and a yes/no state, then paints caption and lookup
 * text alike. The state is returned, so a caller can keep it and hand it back as `atual` next
 * time.
 */
#include "ui/herd/MarcaPreDescarte.h"

#include "core/text/Traduz.h"
#include "core/util/Cores.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/herd/ValidacoesRebanho.h"

#include <QLineEdit>

namespace {
// Windows colour values of the sow's caption: alerted (pre-culled) and normal.
constexpr quint32 kCorAlerta = 5531122;
constexpr quint32 kCorNormal = 3618615;

// Changes one role in a copy of the widget's palette, leaving its other colours as they were.
void pintaTexto(QWidget* w, QPalette::ColorRole papel, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(papel, cor);
    w->setPalette(p);
}
}  // namespace

bool AplicaMarcaPreDescarte(TvdStaticText* rotulo, QLineEdit* campo, const QString& flag, TvdConnection* conexao, int cdMatriz,
                            bool atual) {
    bool marcada = atual;
    QColor cor;
    if (flag == QLatin1String("S")) {
        marcada = true;
        cor = CorTColor(kCorAlerta);
        rotulo->SetvdHintAlerta(Traduz(QStringLiteral("Matriz Pré-Descartada")));
        rotulo->SetvdMostraAlerta(true);
    } else if (flag == QLatin1String("N")) {
        marcada = false;
        cor = CorTColor(kCorNormal);
        rotulo->SetvdHintAlerta({});
        rotulo->SetvdMostraAlerta(false);
    } else {
        // Leaves before any painting, so the look stays in step with the state returned.
        return atual;
    }
    // The lookup keeps its text colour through focus changes (see vdAparenciaEdit).
    campo->setProperty("vdCorTexto", cor);
    // An edit draws its text with the Text role, a caption with WindowText.
    pintaTexto(campo, QPalette::Text, cor);
    pintaTexto(rotulo, QPalette::WindowText, cor);
    // Comes last, once the mark is in place; a null connection still paints but shows no
    // information.
    if (marcada && conexao) MostraPreDescarte(*conexao, cdMatriz);
    return marcada;
}
