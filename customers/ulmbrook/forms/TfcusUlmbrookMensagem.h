#pragma once
// The cooperative's reminder dialog: the message dialog in reminder mode, a button that does the
// work at once over one that leaves it for this login.
#include "core/widgets/FormMensagem.h"

#include <QStringList>

class TfcusUlmbrookMensagem : public TfvdFormMensagem2002 {
    Q_OBJECT
public:
    static constexpr int AlturaLembrete = 40;  // added to the dialog's height in reminder mode

    explicit TfcusUlmbrookMensagem(QWidget* parent = nullptr);
    void DefineModoLembrete(bool lembrete) { m_lembrete = lembrete; }
    bool ModoLembrete() const { return m_lembrete; }
    // Reminder mode with the message, its work button's caption and the later button.
    void PreparaLembrete(const QString& texto, const QString& textoSim);

protected:
    void ConfiguraTipoMensagem() override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void posicionaLembrete();
    bool m_lembrete = false;
};

// The reminder: the message with its "%p" parameters, the work button's caption and
// "&Deixar para mais tarde"; 6 for the work button, 7 for the other, 2 when closed. Where the
// messages are answered without a window (core/text/Mensagem.h) the answer is taken instead.
int MensagemLembrete(const QString& mensagem, const QString& textoSim, const QStringList& parametros = {});
