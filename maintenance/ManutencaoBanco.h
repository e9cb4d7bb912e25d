#pragma once
// The maintenance state every station sharing a database reads and writes in emrConfig
// (FLBDMANUTENCAO, DTBDMANUTENCAO, NOMECOMPUTADORMANUTENCAO, USUARIOCOMPUTADORMANUTENCAO),
// the server's clock, and the clean-up of the maintenance's copy. Each operation opens a
// connection of its own to the file it is given and closes it again, also after an error.
#include "core/db/BackupFirebird.h"
#include "core/util/Sessao.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class TvdConnection;

// The user and password the program connects with (the configured connection's; the
// administrator with the built-in default when nothing is configured).
TCredenciaisFirebird CredenciaisManutencao();
// An open connection to the database file (or "host/port:file") of its own.
std::unique_ptr<TvdConnection> AbreConexaoManutencao(const QString& caminhoBanco);

class TvdManutencaoBanco {
public:
    explicit TvdManutencaoBanco(TvdDBType tipo) : m_tipo(tipo) {}
    virtual ~TvdManutencaoBanco() = default;
    TvdDBType TipoBanco() const { return m_tipo; }

    void AtualizaDataManutencao(const QString& caminho);
    QString LeFlag(const QString& caminho);
    // Flag, this computer, the login user and the server's time.
    void GravaSituacao(const QString& caminho, const QString& flag);
    // nuSerie of the table; empty on any error.
    QString RetornaNumeroSerie(const QString& caminho, const QString& tabela = QStringLiteral("EMRCONFIG"));
    QDateTime RetornaHoraServidor(const QString& caminho);
    void GravaFlag(const QString& caminho, const QString& status);
    // Refreshes the stamp only while the flag is "N" (any letter case).
    void AtualizaDataSeLivre(const QString& caminho);
    // True while another station maintains the database; hands back who does.
    virtual bool EmManutencao(const QString& caminho, QString* usuario = nullptr, QString* computador = nullptr) = 0;

private:
    TvdDBType m_tipo;
};

class TvdManutencaoFirebirdBanco : public TvdManutencaoBanco {
public:
    TvdManutencaoFirebirdBanco() : TvdManutencaoBanco(TvdDBType::vddbtypeFirebird) {}
    // Flag exactly "S" and a stamp younger than 5 hours by the server's clock; otherwise
    // the flag is written "N" (a stale "S" is cleared).
    bool EmManutencao(const QString& caminho, QString* usuario = nullptr, QString* computador = nullptr) override;
    // "S" with this computer, the login user and the server's time, in one statement that
    // writes only while no station holds a fresh "S": two stations racing cannot both mark it.
    // False when another holds it or the write collides with the other station's.
    bool MarcaSeLivre(const QString& caminho);
    // Only this check's own attachment and a stamp older than 8 minutes; any error is false.
    bool UsoExclusivo(const QString& caminho);
    // On the maintenance's copy: drops empty tables and generators this system never creates.
    // The schema's own objects, the work tables, views and any table holding rows stay;
    // a kept foreign table with rows and every refused drop are logged. Errors are logged, not raised.
    void ApagaObjetosEstranhos(const QString& caminho, const std::function<void(const QString&)>& log = {});
    // Raises every SEQ_E<table> generator to its table's highest key. Errors are logged, not raised.
    void SincronizaSequencias(const QString& caminho, const std::function<void(const QString&)>& log = {});
};

// Names of the tables and generators the release scripts create (upper case), read from the
// scripts in `pastaScripts` (the share folder's when empty).
QStringList ObjetosDoEsquema(const QString& pastaScripts = {});
