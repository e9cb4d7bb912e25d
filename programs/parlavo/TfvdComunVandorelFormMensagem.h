#pragma once
// Parlavo's yes/no question: the suite's message dialog (captionless, dark title strip, the
// exclamation picture, 16 px more per wrapped line beyond the fourth) with Parlavo's own texts,
// centred on the screen, and picture buttons whose labels beside them press them too.
#include "core/widgets/FormMensagem.h"

#include <QStringList>

class TfvdComunVandorelFormMensagem : public TfvdFormMensagem2002 {
    Q_OBJECT
public:
    explicit TfvdComunVandorelFormMensagem(QWidget* parent = nullptr);
    QLabel* lbSim = nullptr;
    QLabel* lbNao = nullptr;

protected:
    void ConfiguraTipoMensagem() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// Each "%p" of the text replaced in turn by the next value; 6 yes, 7 no, 2 closed, -1 otherwise.
int MsgConfirma(const QString& texto, const QStringList& valores);
