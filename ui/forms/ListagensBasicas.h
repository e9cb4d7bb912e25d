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
// Codes whose rows come from the product's own lists (rations, employees, installations,
// accounts) and the codes with windows of their own give an empty listing.
TListagemBasica ListagemBasica(int codigo, bool porNome, const QString& empresa);
