#pragma once
// The heading of a column nobody gave a caption: a Portuguese word made from the column's
// name ("cdRaca" -> "Código da raça", "flSituacao" -> "Situação"), never the name itself.
#include <QString>

QString TituloPadraoCampo(const QString& campo);
// True when a heading is a column name as the database spells it (the field's own name, or
// a lower-case prefix glued to a word, as cdRaca, CDRACA, FLSITUACAO).
bool PareceNomeDeCampo(const QString& titulo, const QString& campo = {});
