#pragma once
// The championship's question dialog: the shared message dialog with wider answer buttons and,
// for the export reminder, the box "Não mostrar esse aviso novamente". Kind 1 asks whether to
// send farms with inconsistent data; kind 2 reminds of a month not yet exported.
#include "core/widgets/FormMensagem.h"

#include <QStringList>

class QCheckBox;

class TfrkgMensagem : public TfvdFormMensagem2002 {
    Q_OBJECT
public:
    enum { TipoInconsistencia = 1, TipoLembrete = 2 };
    // The extra height of each kind over the shared dialog's.
    static constexpr int AcrescimoInconsistencia = 30;
    static constexpr int AcrescimoLembrete = 40;
    static constexpr int Largura = 430;

    explicit TfrkgMensagem(QWidget* parent = nullptr);

    // 1 or 2; set before the dialog shows.
    void DefineTipo(int tipo) { m_tipoRkg = tipo; }
    int Tipo() const { return m_tipoRkg; }

    QCheckBox* cbNaoAvisarNovamente = nullptr;

    // With the box shown and ticked the answer is 2, whichever button closed the dialog.
    void done(int resultado) override;

protected:
    void ConfiguraTipoMensagem() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int m_tipoRkg = TipoInconsistencia;
    bool m_alturaAjustada = false;
};

namespace urkgMensagem {
// Each shows a dialog of its kind with the text's "%p" filled in order and answers 6 (the first
// button), 7 (the second), 2 (box ticked, or closed) or -1. Where no one can answer (the
// answer routine of core/text/Mensagem.h is set) that routine answers, as a confirmation.
int MensagemInconsistencia(const QString& texto, const QStringList& valores = {});
// `naoAvisarNovamente`, when given, receives whether the box was left ticked.
int MensagemLembreteExportacao(const QString& texto, const QStringList& valores = {}, bool* naoAvisarNovamente = nullptr);
}  // namespace urkgMensagem
