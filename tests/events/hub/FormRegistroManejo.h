#pragma once
// A stand-in entry form for the herd management screen's tests: registered under the farrowing
// form's name, it records what the screen handed it and closes at once.
#include <QChar>
#include <QString>

class TvdConnection;
class TvdQuery;

struct TRegistroManejo {
    int aberturas = 0;
    QChar modo;
    int fase = -1;
    TvdConnection* conexao = nullptr;
    TvdQuery* dados = nullptr;
    QString chaveLinha;  // cdParto of the data set's current row
    TvdQuery* historico = nullptr;
    bool recarrega = true;
    // What the stand-in answers: the key it saved (mode I) and its modal result.
    QString codigoGravado;
    int resultado = 2;  // cancel
};

TRegistroManejo& RegistroManejo();
// Registers the stand-in as "TfmrCadPartoIAE" in place of the program's form.
void RegistraFormRegistroManejo();
