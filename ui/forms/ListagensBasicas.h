#pragma once
// The basic registration listings: the screen name, the template and the query of each
// listing code, kept apart from the window so they can be checked without one.
#include <QString>

struct TListagemBasica {
    QString arquivo;  // template file in the report folder; empty when the code has no listing here
    QString sql;
};

// 11 "Listagem de Raças", 13 "Listagem de Salas" ...; any other code: `padrao`.
QString NomeListagemBasica(int codigo, const QString& padrao);
// The template and the query of a listing, ordered by the name column or by the code column.
// Rooms and mating groups keep to `empresa`; rations, employees and installations come from
// the registration lists, which keep to the application's current farm (accounts are shared
// by every farm). The codes with windows of their own (batches, causes, vaccines, growth
// table) and unknown codes give an empty listing.
TListagemBasica ListagemBasica(int codigo, bool porNome, const QString& empresa);
