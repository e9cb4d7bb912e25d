#pragma once
// Category captions of a farrowing shared by the farrowing, born and maternity graphs: how
// long it lasted, the hour band it began in and the weekday of a date. Each returns the SQL
// expression of the caption over the farrowing P.
#include <QString>

namespace CategoriasParto {

// "Sem Duração" without start or end hour; by class "0 a 1h" ... "5 a 6h", "Acima de 6h" over
// the whole hours of the farrowing; otherwise the whole hours themselves ("05").
QString DuracaoParto(bool porClasses);
// "Sem hora" without start hour; by class the band of the start hour ("00:00 às 05:59",
// "06:00 às 11:59", "12:00 às 17:59", "18:00 às 23:59"); otherwise the two-digit hour.
QString FaixaHoraParto(bool porClasses);
// The weekday number of a date column, 1 for Sunday to 7 for Saturday.
QString DiaSemana(const QString& data);
// The weekday's name ("Domingo" ... "Sábado") of a date column.
QString NomeDiaSemana(const QString& data);

}  // namespace CategoriasParto
