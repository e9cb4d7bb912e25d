#pragma once
// Checks of note values and stock quantities shared by the purchase, sale and stock forms.
// The decisions live here, apart from any window; the forms pass what their controls hold.
#include <QString>

class TvdConnection;

// True to go on. Without a chosen note (code below 1) always true; otherwise, when the
// note's total is below the sum of its detailed items (the note-detail work table) plus
// `valor`, the user is asked whether to go on with the note number in the question.
bool ValidaValorNota(TvdConnection& conexao, const QString& tabelaDetalhamentoNota, int cdNota, const QString& nuNota,
                     double valor);

// The alert hint of a quantity above the stock: the stock written with the edit's decimals.
QString TextoAlertaEstoque(double quantidade, int decimais);
