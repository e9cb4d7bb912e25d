#pragma once
// Shows the sow's weight, body-condition score or backfat fields by the farm's settings
// (flPesoMatriz, flEspessuraToucinhoMatriz, flScoreCorporalMatriz).
class QWidget;

void ConfiguraCampoEscoreCorporal(QWidget* rotuloPeso, QWidget* editPeso, QWidget* rotuloScore, QWidget* editScore,
                                  QWidget* editToucinho);

#include <optional>
class QComboBox;

// The body score to store: the chosen item's value ("0".."5" are items 0..5), nothing when
// the box is hidden or no item is chosen. A chosen 0 is a score like any other.
std::optional<int> ScoreCorporalEscolhido(const QComboBox* caixa);
