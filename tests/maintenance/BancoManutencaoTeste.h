#pragma once
// A copy of the full farm database as the configured "bdmr.fdb" of the test's data folder,
// with its fixture connection closed: the maintenance works on a database nobody holds.
#include "core/db/CriaBancoFirebird.h"
#include "core/db/ServicoFirebird.h"
#include "core/db/vdConnection.h"
#include "maintenance/ManutencaoBanco.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

// A small database with only what the maintenance cycle reads and writes (the station's flag and
// stamp in EMRCONFIG) and a table with rows, made once per test program and copied: for the cases
// about the cycle's failures and its copies, which hold on any database. The whole farm database
// stays for the cycle's main road.
class TBancoManutencaoPequeno : public TBancoTeste {
public:
    TBancoManutencaoPequeno(const TAmbienteTeste& ambiente, const QString& nome)
        : TBancoTeste(ambiente, nome, [](const QString& caminho) {
              QFile::remove(caminho);
              if (!QFile::copy(Modelo(), caminho)) throw std::runtime_error("cópia do banco pequeno falhou");
              QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
          }) {}

private:
    static QString Modelo() {
        static QTemporaryDir pasta;
        static const QString caminho = [] {
            const QString c = pasta.filePath(QStringLiteral("pequeno.fdb"));
            CriaBancoFirebird(c, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
            DefineEscritaSincrona(c, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), false);
            auto con = TBancoTeste::AbreBanco(c, QStringLiteral("modelo-manutencao-pequeno"));
            con->ExecutaComando(QStringLiteral("CREATE TABLE EMRCONFIG (FLBDMANUTENCAO VARCHAR(1), NOMECOMPUTADORMANUTENCAO "
                                               "VARCHAR(100), USUARIOCOMPUTADORMANUTENCAO VARCHAR(100), DTBDMANUTENCAO TIMESTAMP)"));
            con->ExecutaComando(QStringLiteral("CREATE TABLE EMRRACA (CDRACA INTEGER NOT NULL PRIMARY KEY, NMRACA VARCHAR(40))"));
            con->ExecutaComando(QStringLiteral("INSERT INTO EMRCONFIG (FLBDMANUTENCAO) VALUES ('N')"));
            for (int i = 1; i <= 30; ++i)
                con->ExecutaComando(QStringLiteral("INSERT INTO EMRRACA (CDRACA, NMRACA) VALUES (%1, 'RACA %1')").arg(i));
            con->Close();
            return c;
        }();
        return caminho;
    }
};

class TBancoManutencaoTeste : public ::testing::Test {
protected:
    TBancoManutencaoTeste() = default;
    struct TPequeno {};
    explicit TBancoManutencaoTeste(TPequeno) : banco(std::make_unique<TBancoManutencaoPequeno>(amb, QStringLiteral("bdmr.fdb"))) {}

    void SetUp() override { banco->Conexao().Close(); }

    QString Caminho() const { return banco->Caminho(); }

    void Executa(const QString& sql, const QString& arquivo = {}) const {
        auto c = AbreConexaoManutencao(arquivo.isEmpty() ? Caminho() : arquivo);
        c->BeginTrans();
        c->ExecutaComando(sql);
        c->CommitTrans();
        c->Close();
    }
    // The statements in order, in one transaction on one connection (an attachment costs more than a statement).
    void ExecutaTodos(const QStringList& sqls, const QString& arquivo = {}) const {
        auto c = AbreConexaoManutencao(arquivo.isEmpty() ? Caminho() : arquivo);
        c->BeginTrans();
        for (const QString& sql : sqls) c->ExecutaComando(sql);
        c->CommitTrans();
        c->Close();
    }
    // The first column of the first row of each query, read on one connection.
    QVariantList Valores(const QStringList& sqls, const QString& arquivo = {}) const {
        auto c = AbreConexaoManutencao(arquivo.isEmpty() ? Caminho() : arquivo);
        QVariantList r;
        for (const QString& sql : sqls) {
            QSqlQuery q = c->Executa(sql);
            r << (q.next() ? q.value(0) : QVariant());
            q.finish();
        }
        c->Close();
        return r;
    }
    QVariant Valor(const QString& sql, const QString& arquivo = {}) const {
        auto c = AbreConexaoManutencao(arquivo.isEmpty() ? Caminho() : arquivo);
        QVariant v;
        {
            QSqlQuery q = c->Executa(sql);
            if (q.next()) v = q.value(0);
            q.finish();
        }
        c->Close();
        return v;
    }
    // The stamp put `minutos` before the server's clock (NULL when negative).
    void DefineSituacao(const QString& flag, int minutos) const {
        Executa(QStringLiteral("UPDATE EMRCONFIG SET FLBDMANUTENCAO = '%1', NOMECOMPUTADORMANUTENCAO = 'ESTACAO2', "
                               "USUARIOCOMPUTADORMANUTENCAO = 'maria', DTBDMANUTENCAO = %2")
                    .arg(flag, minutos < 0 ? QStringLiteral("NULL")
                                           : QStringLiteral("DATEADD(-%1 MINUTE TO CURRENT_TIMESTAMP)").arg(minutos)));
    }
    // Row count of every user table.
    QMap<QString, qint64> Contagens(const QString& arquivo = {}) const {
        auto c = AbreConexaoManutencao(arquivo.isEmpty() ? Caminho() : arquivo);
        QStringList tabelas;
        {
            QSqlQuery q = c->Executa(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                                    "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
            while (q.next()) tabelas << q.value(0).toString();
            q.finish();
        }
        QMap<QString, qint64> r;
        for (const QString& t : tabelas) {
            QSqlQuery q = c->Executa(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t));
            r.insert(t, q.next() ? q.value(0).toLongLong() : -1);
            q.finish();
        }
        c->Close();
        return r;
    }
    static QByteArray Hash(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    TAmbienteTeste amb;
    std::unique_ptr<TBancoTeste> banco = std::make_unique<TBancoFazenda>(amb, QStringLiteral("bdmr.fdb"));
};
