#pragma once
// The message dialog with the buttons of a kind instead of the buttons of its type:
// 0 OK; 1 OK and Cancel; 3 Yes, No and Cancel; 4 Yes and No; any other kind none.
// The answer is 1 (OK), 2 (Cancel), 6 (Yes), 7 (No) or 0 for anything else.
#include "core/widgets/FormMensagem.h"

enum class TBotaoMensagem { Sim, Nao, Cancelar, Fechamento };

// The answer a press of the button (or the window closing) gives in a dialog of the kind.
int ResultadoMensagem(int tipoBotoes, TBotaoMensagem botao);

class TfvdFormMensagemBotoes : public TfvdFormMensagem2002 {
    Q_OBJECT
public:
    explicit TfvdFormMensagemBotoes(int tipoBotoes, QWidget* parent = nullptr);
    int TipoBotoes() const { return m_tipoBotoes; }
    QPushButton* btCancelar = nullptr;
    // The kind's answer of the last close (0 until then).
    int Resultado() const { return m_resultado; }

protected:
    void ConfiguraTipoMensagem() override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void fecha(TBotaoMensagem botao);
    int m_tipoBotoes;
    int m_resultado = 0;
};

// The dialog of the type (its icon and title) with the buttons of the kind; the answer as above.
int Mensagem(TvdMsgType tipo, const QString& texto, int tipoBotoes);
