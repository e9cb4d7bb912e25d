#pragma once
// The base of the herd-event entry forms: on closing it refreshes the dashboard counters the
// event form asked for, Cancelar closes on the mouse press (before a field's own exit check
// can hold the focus), and the room form opened from a room lookup is narrowed to the room
// kinds of the event.
#include "ui/forms/TfmrFormConfirmarCancelarCad.h"

#include <QStringList>

class QLabel;
class TfmrCadSalaIAE;

class TfmrFormConfirmarCancelarCadFase : public TfmrFormConfirmarCancelarCad {
    Q_OBJECT
public:
    explicit TfmrFormConfirmarCancelarCadFase(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;

    // Read once, when the form closes: the alert counters (not after an alteration) and the
    // counter of one kind (2..6, in every mode).
    void SetAtualizaContadoresAlerta(bool atualiza) { m_atualizaAlerta = atualiza; }
    void SetAtualizaContadorPainel(bool atualiza, int tipo) {
        m_atualizaPainel = atualiza;
        m_tipoPainel = tipo;
    }
    // Event letters: 'C' mating rooms, 'P' farrowing rooms, 'D' nursery rooms.
    void ConfiguraCadastroSala(TfmrCadSalaIAE* sala, const QStringList& eventos);

    void PreparaTela() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void btCancelarMouseDown();
    // The lot of the record being altered or excluded, read from the form's own table; "-1"
    // when there is no record or it has no lot, so a lot look-up over it finds nothing.
    QString LoteDoRegistro();

private:
    bool m_atualizaAlerta = false;
    bool m_atualizaPainel = false;
    int m_tipoPainel = -1;
};
