#pragma once
// The report history: every report, form or graph a user prints is kept (its laid-out
// pages) in EMRHISTORICORELATORIO, at most five ordinary and five permanent documents per
// user and farm, so the dashboard can list and show them again.
#include "reportengine/Documento.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QString>
#include <optional>

class TvdConnection;

// Catches the pages of the report being printed.
class TCacheReport {
public:
    void Guarda(const TDocumentoRelatorio& doc) { m_dados = doc.Serializa(); }
    const QByteArray& Dados() const { return m_dados; }
    bool Vazio() const { return m_dados.isEmpty(); }
    void Limpa() { m_dados.clear(); }

private:
    QByteArray m_dados;
};

struct THistoricoRelatorioInfo {
    QString flPermanente = QStringLiteral("N");
    int cdEmpresa = 0;
    int cdUsuario = 0;
    QString nmRelatorio;
    QString dtRegistro;  // "YYYY-MM-DD hh:mm:ss"
    QString UUID;
    QByteArray relatorio;
    QString flTpDocumento = QStringLiteral("R");
};

// The data of one node of the dashboard's history tree.
struct TTreeNodeInfo {
    int Codigo = -1;      // the history id; folders -1
    quint8 Grupo = 0;     // the document kind
    quint8 Pasta = 0;     // 1 folder, 0 document
    void SetCodigo(int v) { Codigo = v; }
    void SetGrupo(quint8 v) { Grupo = v; }
    void SetPasta(quint8 v) { Pasta = v; }
};

struct TRelatorioGuardado {
    int codigo = 0;
    QString UUID;
    QByteArray relatorio;
};

class THistoricoRelatorioBanco {
public:
    explicit THistoricoRelatorioBanco(TvdConnection& conexao) : m_conexao(conexao) {}
    int ProximoId();
    bool Insere(const THistoricoRelatorioInfo& info);
    void LimitaHistorico(int usuario, int empresa, const QString& flPermanente);
    void Exclui(int id);
    std::optional<TRelatorioGuardado> AbreRelatorio(int id);
    // CDHISTORICORELATORIO, NMRELATORIO, FLPERMANENTE, FLTPDOCUMENTO, oldest first.
    QSqlQuery SelectHistorico(int usuario, int empresa);
    void Renomeia(int id, const QString& nome);
    void MarcaPermanente(int id, const QString& flag);
    bool LimitePermanentesAtingido(const QString& flag, int usuario, int empresa);

private:
    TvdConnection& m_conexao;
};

class THistoricoRelatorio {
public:
    explicit THistoricoRelatorio(TvdConnection& conexao) : m_banco(conexao), m_conexao(conexao) {}
    // The kept document, ready to preview; empty when the row is gone.
    std::optional<TDocumentoRelatorio> AbreRelatorio(int id);
    QSqlQuery SelectHistorico(int usuario, int empresa) { return m_banco.SelectHistorico(usuario, empresa); }
    void Exclui(int id) { m_banco.Exclui(id); }
    void Renomeia(int id, const QString& nome) { m_banco.Renomeia(id, nome); }
    void MarcaPermanente(int id, const QString& flag) { m_banco.MarcaPermanente(id, flag); }
    // True, after telling the user, when five permanent documents are already kept.
    bool LimitePermanentesAtingido(int usuario, int empresa);
    static QString SiglaTipoDocumento(int tipo);
    // Keeps what the cache caught under the name, for the logged-in user and farm; clears the cache.
    static void SalvaRelatorio(TvdConnection& conexao, TCacheReport& cache, const QString& nome, int tipo);

private:
    THistoricoRelatorioBanco m_banco;
    TvdConnection& m_conexao;
};

extern const QString msgLimiteRelatoriosPermanentes;
