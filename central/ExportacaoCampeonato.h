#pragma once
// The championship export of the older format without a window: every farm that takes part
// (flParticipaRanking 'S'), checked for inconsistencies first, exported one by one with
// TExportador, zipped, recorded for the previous month and sent (operation 1 of the
// communication program) or moved into a folder. The window gives the answers and the progress.
#include "core/app/ExportacaoAutomatica.h"

#include <QDate>
#include <QString>
#include <functional>

class TvdConnection;

// The question about the farms with inconsistencies (their names), one or several: this window's
// list ends each name with CR LF, the newer window's separates them.
QString TextoInconsistencias(const QStringList& nomes);

// The farms taking part, the zip of the record file and the move into the user's folder are the
// newer export window's (central/ExportacaoVandorel.h): both windows use them.

struct TPassosCampeonato {
    // Makes the farm current (its code and name).
    std::function<void(const TGranjaExportacao& granja)> defineEmpresa;
    // Whether the current farm's checks show inconsistencies.
    std::function<bool(const TGranjaExportacao& granja)> inconsistente;
    // The question with the farms' names: true goes on, false stops silently.
    std::function<bool(const QString& texto)> enviaAssimMesmo;
    // The progress: the title and one step; it may raise EAbortSilencioso.
    std::function<void(const QString& titulo)> titulo;
    std::function<void()> passo;
};

struct TOpcoesCampeonato {
    QString tipo;        // "T" or "M"
    QString serie;
    QString release;
    bool internet = false;  // send through the communication program, else move into `destino`
    QString pastaTrabalho;
    QString destino;
    QDate hoje;
};

// The steps of the progress for `granjas` farms.
inline int PassosCampeonato(int granjas) { return granjas * 38 + 1; }

class TExportacaoCampeonato {
public:
    TExportacaoCampeonato(TvdConnection& conexao, TPassosCampeonato passos);
    // False when nothing was exported because no farm takes part (after the warning) or the
    // user stopped at the inconsistencies. The farm current before is current again afterwards.
    bool Executa(const TOpcoesCampeonato& opcoes, const TGranjaExportacao& atual);
    // The archives written (moved or sent), in order.
    const QStringList& Arquivos() const { return m_arquivos; }
    bool ParouEmInconsistencias() const { return m_inconsistencias; }

private:
    TvdConnection& m_conexao;
    TPassosCampeonato m_passos;
    QStringList m_arquivos;
    bool m_inconsistencias = false;
};

// The automatic export after login in the older format: mode "3", the file in the working
// folder, sent unzipped (operation 1, deleted once sent). The first farm that fails stops it.
class TExportadorCentralAutomatico : public IExportadorCentral {
public:
    TExportadorCentralAutomatico(TvdConnection& conexao, QString pasta = {}, QDate hoje = QDate::currentDate());
    bool Exporta(const TGranjaExportacao& granja) override;
    void Envia(const TGranjaExportacao& granja) override;
    bool FalhaInterrompe() const override { return true; }
    const QString& Caminho() const { return m_caminho; }

private:
    TvdConnection& m_conexao;
    QString m_pasta;
    QDate m_hoje;
    QString m_serie;
    QString m_release;
    QString m_caminho;
};
