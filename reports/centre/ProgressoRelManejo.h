#pragma once
// The progress window of a report centre launch, titled with the chosen tree node and freed
// however the launch ends; a cancel aborts at the next step (EAbortSilencioso).
#include "data/herd/ProgressoDados.h"
#include "reports/centre/TfmrRelManejo.h"
#include "ui/forms/TfvdFormPercentual2002.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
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
    // For the data layer's steps: each one moves the gauge; false once the user cancelled.
    TProgressoDados Dados() {
        TProgressoDados p;
        p.inicia = [this](int maximo, int posicao) {
            if (!m_janela) return;
            m_janela->SetMaximo(maximo);
            m_janela->SetPosicao(posicao);
        };
        p.avanca = [this] {
            if (!m_janela) return true;
            if (!m_janela->Continua()) return false;
            m_janela->SetPosicao(m_janela->Gauge1->value() + 1);
            return true;
        };
        return p;
    }
    TfvdFormPercentual2002* Janela() const { return m_janela.data(); }
    // Closes the window before the report shows (its preview or its message).
    void Encerra() { delete m_janela.data(); }

private:
    QPointer<TfvdFormPercentual2002> m_janela;
    int m_passo = 1;
};
