#pragma once
// The stock alert of a quantity field: the caption's alert mark with the stock in its hint.
class TvdStaticText;

// Hides the caption's alert mark; with `mostra`, sets the hint to the stock (written with the
// decimals of the caption's field) and shows the mark.
void MostraAlertaEstoque(TvdStaticText* texto, bool mostra, double quantidade);
