#pragma once
// Shows the sow's weight, body-condition score or backfat fields by the farm's settings
// (flPesoMatriz, flEspessuraToucinhoMatriz, flScoreCorporalMatriz).
class QWidget;

void ConfiguraCampoEscoreCorporal(QWidget* rotuloPeso, QWidget* editPeso, QWidget* rotuloScore, QWidget* editScore,
                                  QWidget* editToucinho);
