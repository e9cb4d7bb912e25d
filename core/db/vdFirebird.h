#pragma once
// Facts about the Firebird installation the program uses.
#include <QString>

class TvdConnection;

class TvdFirebird {
public:
    // The client library the program loads.
    static QString GetCaminhoFbClient();
    // The server port: BD_CONFIG Porta, else RemoteServicePort of firebird.conf, else "3050".
    static QString GetPorta(const QString& portaConfigurada, const QString& arquivoFirebirdConf = {});
    // RemoteServicePort of a firebird.conf text ("" when not set or commented out).
    static QString PortaDoFirebirdConf(const QString& textoConf);
    // The engine version the open database reports; empty on any error or another database kind.
    static QString GetVersaoServidor(TvdConnection& conexao);
};
