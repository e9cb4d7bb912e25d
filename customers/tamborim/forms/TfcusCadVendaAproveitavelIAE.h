#pragma once
// "Venda Aproveitamento" of sows and boars: the sow and boar sale form selling the carcass of
// an animal whose death was recorded. Only dead animals are listed, the cause is the death's
// and cannot be changed, and the sale (kind 'A') is bound to the death occurrence; the
// animal already left the herd by its death, so no cull is written and its exit stays.
#include "events/sows/TfmrCadVendaIAE.h"

class TfcusCadVendaAproveitavelIAE : public TfmrCadVendaIAE {
    Q_OBJECT
public:
    explicit TfcusCadVendaAproveitavelIAE(QWidget* parent = nullptr);

    void PreparaTela() override;
    QChar PegaTipoSaida() override { return QLatin1Char('A'); }
    QString PegaSituacoesAnimal() override;
    void GravaOcorrenciaAutomatica(QString& dtSaida, const QString& cdAnimal, QChar flAnimal, const QDate& data, const QString& cdCausa,
                                   QString& cdOcorrencia) override;
    void AlteraOcorrenciaAutomatica(QString&, const QString&, QChar, const QDate&, const QString&) override {}
    void AtualizaSaidaAnimal(const QString&, const QString&, const QString&, const QString&) override {}

protected:
    void FormCreate() override;

private:
    // The death's cause in the cause lookup, the only one offered.
    void mostraCausaDaMorte();
};
