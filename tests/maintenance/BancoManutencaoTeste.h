#pragma once
// A copy of the full farm database as the configured "bdmr.fdb" of the test's data folder,
// with its fixture connection closed: the maintenance works on a database nobody holds.
#include "core/db/vdConnection.h"
#include "maintenance/ManutencaoBanco.h"
#include "support/AmbienteTeste.h"
#include "support/BancoFazenda.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

class TBancoManutencaoTeste : public ::testing::Test {
protected:
    void SetUp() override { banco.Conexao().Close(); }

    QString Caminho() const { return banco.Caminho(); }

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
    TBancoFazenda banco{amb, QStringLiteral("bdmr.fdb")};
};
