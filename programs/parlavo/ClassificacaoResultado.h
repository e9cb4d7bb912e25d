#pragma once
// The one table that turns a result text (a broker status, a result code, a socket error number
// or an error message) into the window's status line, message, colour and percentage label.
#include <QString>

// Result codes of the window.
inline const QString ctComunicacaoCancelada = QStringLiteral("-100005");  // the user interrupted the communication
inline const QString ctPerdaConexao = QStringLiteral("10065");            // the watchdog saw no progress

struct TResultadoClassificado {
    int linha = 0;           // 1 to 10, in the table's order
    QString titulo;          // the status line
    QString mensagem;        // the message area
    bool verde = false;      // green, else red
    bool mostraPercentual = false;
    bool liberaMensageria = false;  // the broker client is released
};

// The rows are tried in order by substring, ignoring case. The socket errors row ("10060",
// "10061", "10054": the file was sent, its receipt not confirmed) takes only the errors of the
// broker step and of operation 0: an upload error whose text holds one of those numbers is an
// upload failure. `telaFinal`: the window is in its final state (rows 9 and 10).
TResultadoClassificado ClassificaResultado(const QString& resultado, int operacao, bool telaFinal, bool erroMensageria);
