#pragma once
// The GUIDs that replace the codes of shared records in the synchronisation document: causes,
// breeds, entities (all rows), the farm's employees and lots, read once per farm; the farm's
// sows, boars and matings read in one go the first time a row needs them, and a code of
// another farm looked up once and remembered.
#include "central/LinhaExportacao.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class TvdConnection;

class TGuidsSync : public LinhaExportacao::IGuidsExportacao {
public:
    // Reads the farm's GUID and the five lists; errors reach the caller.
    TGuidsSync(TvdConnection& conexao, int cdEmpresa);
    const QString& GuidGranja() const { return m_guidGranja; }
    std::optional<QString> Guid(const QString& coluna, const QString& codigo) override;
    // Reads done so far (the lists and each look-up), for the tests that count them.
    int Leituras() const { return m_leituras; }

private:
    struct TTabelaGuid {
        QString tabela;
        QString chave;
        bool daGranja = false;
        bool carregada = false;
        QHash<QString, QString> guids;  // code text -> GUID
        QSet<QString> ausentes;         // codes looked up and not found
    };
    void carrega(TTabelaGuid& t);
    TTabelaGuid* tabelaDaColuna(const QString& coluna);
    TTabelaGuid* tabelaDoNome(const QString& colunaMaiuscula);

    TvdConnection& m_conexao;
    int m_cdEmpresa;
    QString m_guidGranja;
    TTabelaGuid m_causas, m_racas, m_entidades, m_funcionarios, m_lotes, m_matrizes, m_reprodutores, m_coberturas;
    QHash<QString, TTabelaGuid*> m_porColuna;
    int m_leituras = 0;
};
