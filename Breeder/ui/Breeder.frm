object FormBreeder: TFormBreeder
  Left = 120
  Top = 80
  Caption = 'Breeder'
  ClientHeight = 440
  ClientWidth = 760
  KeyPreview = True
  Position = poScreenCenter
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  object WormPanel: TWormPanel
    Left = 0
    Top = 0
    Width = 494
    Height = 371
    Caption = ''
    RowCount = 3
    ColCount = 4
    WormWidth = 120
    WormHeight = 120
    OnAudible = WormPanelMarkChanged
    OnFrozen = WormPanelMarkChanged
  end
  object StatusPanel: TPanel
    Left = 0
    Top = 380
    Width = 760
    Height = 60
    Align = alBottom
    BevelOuter = bvNone
    BorderWidth = 4
    Caption = ''
    object StatusLabel: TLabel
      Align = alTop
    end
    object KeysLabel1: TLabel
      Align = alTop
    end
    object KeysLabel2: TLabel
      Align = alTop
    end
  end
  object SettingsPanel: TPanel
    Left = 780
    Top = 0
    Width = 240
    Height = 380
    Align = alRight
    BevelOuter = bvNone
    Caption = ''
  end
  object ListPanel: TPanel
    Left = 540
    Top = 0
    Width = 240
    Height = 380
    Align = alRight
    BevelOuter = bvNone
    Caption = ''
    object ListLabel: TLabel
      Align = alTop
      Caption = ' Stored genes: drop a worm here'
    end
    object GeneBox: TGeneBox
      Left = 0
      Top = 17
      Width = 240
      Height = 363
      Align = alClient
      OnGetGeneName = GeneBoxGetGeneName
    end
  end
end
