#pragma once
// The network errors of the FTP and broker clients (Qt sockets) as the result texts the window
// classifies: each kind carries its socket error number (refused 10061,
// timed out 10060, reset 10054, lost connection 10065, host not found 11001).
#include <QAbstractSocket>
#include <QString>

enum class TErroRede { Nenhum, Recusada, TempoEsgotado, Reiniciada, Perdida, NaoEncontrado, Outro };

// The kind of a Qt socket error.
TErroRede ErroRedeSocket(QAbstractSocket::SocketError erro);
// The socket error number of a kind; empty for Nenhum and Outro.
QString CodigoErroRede(TErroRede erro);
// The result text: "Erro de soquete # <number>: <what>." followed by the detail, when given.
// For Outro (and Nenhum) only the detail.
QString TextoErroRede(TErroRede erro, const QString& detalhe = {});
