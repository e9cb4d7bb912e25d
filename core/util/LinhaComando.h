#pragma once
// Runs another program and reads what it writes (standard output and error together).
// The program is started directly with its argument list, never through a shell,
// so no text from a file or a setting can turn into extra commands; every run has a
// time limit after which the program is ended, and no terminal input (its standard input is
// empty), so a question it asks never holds the caller.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

struct TResultadoComando {
    bool iniciou = false;   // false: the program could not be started
    bool expirou = false;   // ended by us at the time limit
    int codigoSaida = -1;   // exit code when it ended by itself
    QString saida;          // output and errors as written
    bool Sucesso() const { return iniciou && !expirou && codigoSaida == 0; }
};

class TvdCommandLine {
public:
    using TAoLerParte = std::function<void(const QByteArray& parte)>;
    static constexpr int TempoLimitePadraoMs = 60000;

    static TResultadoComando Executa(const QString& programa, const QStringList& argumentos, const QString& pasta = {},
                                     int tempoLimiteMs = TempoLimitePadraoMs, const TAoLerParte& aoLerParte = {});
    // The output alone; empty when the program cannot be started.
    static QString ExecutaComando(const QString& programa, const QStringList& argumentos, const QString& pasta = {},
                                  int tempoLimiteMs = TempoLimitePadraoMs, const TAoLerParte& aoLerParte = {});
};

// Starts a program (no shell) with its arguments in the folder. Waiting, the user interface
// keeps answering (events every 100 ms) and the exit code is returned; without waiting, 0.
// -1 when the program cannot be started (or, with a limit, did not end within it and was ended).
int ExecutaEAguarda(const QString& programa, const QStringList& argumentos, const QString& pasta, bool aguarda,
                    int tempoLimiteMs = -1);
