/*
 * Arranges weight, body score and backfat on one line by the farm's flags: weight may drop out,
 * and the place after it holds backfat, the score or nothing. Weight is settled first because,
 * once hidden, its caption's position becomes the left edge for the next field.
 * ScoreCorporalEscolhido reads a score back and takes a hidden box as no score.
 */
#include "ui/herd/CampoEscoreCorporal.h"

#include "core/herd/GranjaRebanho.h"
#include "core/herd/Integradora.h"
#include "core/text/Traduz.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdStaticText.h"

#include <QComboBox>

void ConfiguraCampoEscoreCorporal(QWidget* rotuloPeso, QWidget* editPeso, QWidget* rotuloScore, QWidget* editScore,
                                  QWidget* editToucinho) {
    const auto& g = ContextoGranja;
    int esquerda = rotuloScore->x();
    if (g.flPesoMatriz == QLatin1String("N")) {
        rotuloPeso->hide();
        if (qobject_cast<TvdMoney*>(editPeso)) editPeso->hide();
        esquerda = rotuloPeso->x();
        rotuloScore->resize(147, rotuloScore->height());
    }
    // Backfat is tested first, so it wins when both flags are "S".
    if (g.flEspessuraToucinhoMatriz == QLatin1String("S")) {
        rotuloScore->move(esquerda, rotuloScore->y());
        // The edit starts one pixel after its caption: left edge 100 and width 147 put it at 248.
        editToucinho->move(esquerda + rotuloScore->width() + 1, editToucinho->y());
        editScore->hide();
    } else if (g.flScoreCorporalMatriz != QLatin1String("S")) {
        if (qobject_cast<TvdStaticText*>(rotuloScore)) rotuloScore->hide();
        editScore->hide();
        editToucinho->hide();
    } else {
        auto* st = qobject_cast<TvdStaticText*>(rotuloScore);
        if (st) st->setText(Traduz(QStringLiteral("Score &Corporal")));
        rotuloScore->move(esquerda, rotuloScore->y());
        editScore->move(esquerda + rotuloScore->width() + 1, editScore->y());
        editToucinho->hide();
        if (auto* m = qobject_cast<TvdMoney*>(editToucinho)) m->SetvdSufix(QString());
        if (st) {
            st->SetFocusControl(editScore);
            st->SetvdRequiredField(EhIntegradora(Integradoras::Pollenta));
        }
    }
    // Moving a money edit places its suffix label again.
}

std::optional<int> ScoreCorporalEscolhido(const QComboBox* caixa) {
    // isHidden() tells an explicit hide, so a box on a form not yet shown still counts.
    if (!caixa || caixa->isHidden() || caixa->currentIndex() < 0) return std::nullopt;
    return caixa->currentIndex();
}
