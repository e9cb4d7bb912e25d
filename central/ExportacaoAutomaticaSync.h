#pragma once
// The automatic export after login with the synchronisation integration: each farm's changes
// since its last confirmed synchronisation ("D") exported by TExportadorSync and handed to
// Parlavo, the XML document (operation 3) and the record file as written (operation 1). A farm
// that fails is logged and the run goes on with the next.
#include "central/ExportadorSync.h"
#include "core/app/ComunicacaoParlavo.h"
#include "core/app/ExportacaoAutomatica.h"

// The exporter set for one farm: the mode letter, the installation's serial, the farm's row, the
// release and the system (also the product).
void PreparaExportadorSync(TExportadorSync& exportador, const TGranjaExportacao& granja, const QString& tipo, const QString& serie,
                           const QString& release, int sistema);

class TExportadorCentralSync : public IExportadorCentral {
public:
    TExportadorCentralSync(TvdConnection& conexao, const Parlavo::TInstalacao& instalacao, const QString& release, int sistema,
                           const QDate& hoje);
    bool Exporta(const TGranjaExportacao& granja) override;
    void Envia(const TGranjaExportacao& granja) override;
    bool FalhaInterrompe() const override { return false; }

private:
    TvdConnection& m_conexao;
    Parlavo::TInstalacao m_instalacao;
    QString m_release;
    int m_sistema;
    QDate m_hoje;
    TExportadorSync m_exportador;
};

// Every farm exported and sent; the farm current before (`atual`) current again. Returns the
// farms exported. Errors reach the caller after the clean-up.
QStringList ExportaAutomaticamenteSync(TvdConnection& conexao, const TPassosExportacao& passos, const TGranjaExportacao& atual,
                                       const QDate& hoje);
