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

    // From the edition's section of BD_CONFIG.ini (the running edition unless a code is given):
    // ModoPadrao = "S" in any case; Host upper-cased; "host/port" for server and service names.
    static bool ModoPadraoSistema(const QString& cdSistema);
    static bool ModoPadrao();
    static QString GetHost();
    static QString GetHostPorta();
    // The folder of the Firebird client library: that of the Biblioteca key, else of the
    // installed library; "" when neither is known. Ends with "/".
    static QString GetCaminhoFirebird();
    // The server's configuration file of the installation.
    static QString ArquivoFirebirdConf();
};

// The server architecture for the installation report: "SuperServer" or "Classic/SuperClassic"
// after ServerMode of firebird.conf (Super when not set); empty on a database other than Firebird.
QString RetornaTipoServidorFirebird();
QString TipoServidorDoFirebirdConf(const QString& textoConf);
