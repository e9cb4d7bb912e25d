#pragma once
// The farm's growth curve (emrTabelaCrescimento per week, emrTabelaCrescimentoPorDia per day)
// as its entry form and listing need it, without a window: the weight-order check and the
// week's writes.
#include <QString>
#include <optional>

class TvdConnection;

// The weight of the farm's previous week; 0 when the week has no previous row or its weight is NULL.
double PesoSemanaAnterior(TvdConnection& conexao, const QString& cdEmpresa, int semana);

// The refusal of a week's weight below the previous week's (empty when the weight is accepted);
// the previous weight in the message with two decimals and thousands separators.
QString ValidaPesoSemana(TvdConnection& conexao, const QString& cdEmpresa, int semana, double peso);

struct TSemanaCrescimento {
    QString cdEmpresa;
    int semana = 0;
    int dias = 0;
    std::optional<double> peso, gpd, consumo;  // empty: NULL
};

// Writes the week: its weekly row, its daily row at the same age, and the daily rows of the
// previous week except the one at that week's age (those carry the new daily gain and feed).
void GravaSemanaCrescimento(TvdConnection& conexao, const TSemanaCrescimento& s);

// The listing's rows: every column of the farm's weeks ordered by week (or by key).
QString SQLListagemTabelaCrescimento(const QString& cdEmpresa, bool porSemana);
