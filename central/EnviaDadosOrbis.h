#pragma once
// The installation report: after login the program tells the maker's installation-report
// service what this installation looks like and passes the answer (the update offer) on.
// Built and sent on the report thread; what only the window thread may read (settings,
// screen, the shared connection's parameters) is taken when the thread object is made.
// The thread reads the database on a connection of its own.
#include "central/ConexaoWeb.h"
#include "central/JSONOrdenado.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TvdConnection;

// "http://" + host + ":" + port + "/ProjetoOrbis/rest/api/copia-cliente/salvar": port 65099, or
// 8080 for the internal test host, unless the host setting names its own ("host:port").
// Empty when no host is configured.
QString EnderecoRelatorioInstalacao(const QString& host, bool testeInterno);
// The internal test service's probe address ("/ProjetoOrbis/rest/api/processo"); empty without a host.
QString EnderecoSondaTesteInterno(const QString& host);
// Sistema.ini [Servidores]: the report host (Orbis) and the internal test host (OrbisTesteInterno).
QString HostRelatorioInstalacao(bool testeInterno);

class TThreadEnviaDadosOrbis : public ConexaoWeb {
public:
    // What the record takes from the window thread's side, read when the object is made.
    struct TInstalacao {
        QString produto, versao, caminhoBanco, dataUltimaManutencao, tipoServidor;
        bool firebird = true, atualizarAutomatico = false, backupAutomatico = true;
        int dpi = 0, largura = 0, altura = 0;
        QString host, hostTeste;
        bool ambienteTeste = false;  // [TesteInterno] AmbienteVandorel = "S"
    };

    TThreadEnviaDadosOrbis();
    TInstalacao Instalacao;
    // Opens the thread's own connection; called on the report thread. By default a new
    // connection to the shared connection's database.
    std::function<std::unique_ptr<TvdConnection>()> AbreConexao;

protected:
    void Execute() override;
    // Members 1 to 17 of the record.
    virtual void PreencheDados(TJSONOrdenado& Dados);
    // The service answered (a non-empty answer).
    virtual void RespostaRecebida() {}
    // The engine version of the thread's connection; empty on any error.
    QString RetornaVersaoBanco();
    // The thread's connection, opened on first use (throws when it cannot open).
    TvdConnection& Conexao();

private:
    std::unique_ptr<TvdConnection> m_conexao;
};

class TThreadEnviaDadosMirel : public TThreadEnviaDadosOrbis {
public:
    TThreadEnviaDadosMirel() = default;
    static std::unique_ptr<TThreadEnviaDadosMirel> Create(bool createSuspended);

protected:
    // The inherited members, then "logPerformance" (also when empty).
    void PreencheDados(TJSONOrdenado& Dados) override;
    // Only the timing rows the record carried are marked sent, once the service has answered.
    void RespostaRecebida() override;
    void MontaLogPerformance();

    QList<TJSONOrdenado> ListaLog;
    QList<qint64> m_idsLog;
};

// The report thread the program's start hands to the main window.
std::unique_ptr<IThreadEnvioDados> CriaThreadEnviaDadosMirel();
