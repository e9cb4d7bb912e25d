#pragma once
// How long each report or graph took, recorded in EVDLOGPERFORMANCE for the installation
// report, which reads the unsent rows and marks them sent. A failed write loses only
// that measurement.
#include <QDateTime>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QTime>

class TvdConnection;

struct TLogPerformanceInfo {
    int cdRelatorio = -1;
    QString nmRelatorio;
    QString nmArquivoRTM;
    QString deFiltro;
};

class TLogPerformanceBanco {
public:
    explicit TLogPerformanceBanco(TvdConnection& conexao) : m_conexao(conexao) {}
    // inicio: when the measured operation began. Never raises.
    void Grava(const TLogPerformanceInfo& info, const QDateTime& inicio);
    // Users whose last access is under 0.002 day (172.8 s) old; 0 when it cannot be read.
    int ContaUsuariosLogados();
    QSqlQuery SelectNaoEnviados();
    void MarcaEnviados();
    // Only these rows, in one transaction (a row written meanwhile stays unsent).
    void MarcaEnviados(const QList<qint64>& ids);
    int ProximoId(const QString& sequencia);
    static qint64 DuracaoMilisegundos(const QTime& tempo);

private:
    TvdConnection& m_conexao;
};

// The program's release text, written into each row (set at start).
QString& ReleasePrograma();
