#pragma once
// The progress window of a report centre launch, titled with the chosen tree node and freed
// however the launch ends; once cancelled, the next step raises the silent abort.
#include "reports/centre/TfmrRelManejo.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

class TProgressoRelManejo {
public:
    TProgressoRelManejo(TfmrRelManejo& j, int maximo) : m_janela(new TfvdFormPercentual2002(&j)) {
        if (const QTreeWidgetItem* no = j.TreeView1->currentItem()) m_janela->stTitulo->setText(no->text(0));
        m_janela->SetMaximo(maximo);
        m_janela->SetPosicao(1);
        m_janela->show();
    }
    ~TProgressoRelManejo() { delete m_janela.data(); }
    TProgressoRelManejo(const TProgressoRelManejo&) = delete;
    TProgressoRelManejo& operator=(const TProgressoRelManejo&) = delete;
    // Lets the window take a click on Cancelar first.
    void Passo() {
        if (!m_janela) return;
        m_janela->Continua();
        m_janela->Incrementa(m_passo);
    }
    TfvdFormPercentual2002* Janela() const { return m_janela; }

private:
    QPointer<TfvdFormPercentual2002> m_janela;
    int m_passo = 1;
};
