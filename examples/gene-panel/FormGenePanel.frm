object FormGenePanel: TFormGenePanel
  Caption = 'Gene panel'
  ClientWidth = 580
  ClientHeight = 420
  Position = poScreenCenter
  object Panel1: TWormPanel
    Left = 0
    Top = 0
    Width = 380
    Height = 380
    Caption = ''
    RowCount = 3
    ColCount = 3
    WormWidth = 120
    WormHeight = 120
  end
  object Genes1: TGeneBox
    Left = 390
    Top = 0
    Width = 190
    Height = 380
    OnGetGeneName = Genes1GetGeneName
  end
  object Hint1: TLabel
    Align = alBottom
    Caption = 'Left click: parent. Right click: partner. Double click: breed. Drag a worm to the list to keep it, a gene to a worm to give it back.'
  end
end
